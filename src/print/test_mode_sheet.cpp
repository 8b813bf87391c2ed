/*
 * Builds the printable content of the test-mode sheet: a block of rows with the test channel and
 * its receive and transmit frequencies, then a table with one line per adjustment item and its
 * starting values per point. The four-argument form gathers every adjustment item by index and
 * hands them to the five-argument form, which does all the layout.
 */
#include "print/test_mode_sheet.h"

#include <string>
#include <vector>

#include "model/radio_data.h"
#include "model/text_source.h"
#include "service/tuning_session.h"

namespace dlu::print {

namespace {

constexpr uint32_t kTextTestMode = 10014001;
constexpr uint32_t kTextTestChannel = 10014002;
constexpr uint32_t kTextRxFrequency = 10014004;
constexpr uint32_t kTextTxFrequency = 10014005;
constexpr uint32_t kTextAdjustment = 10014031;
constexpr uint32_t kTextMegahertz = 10014006;

// An empty frequency stays empty, so a row without a frequency prints no lone unit; "145.500"
// becomes "145.500 " followed by the megahertz text.
std::string withUnit(const std::string& frequency) {
    return frequency.empty() ? frequency : frequency + " " + tx(kTextMegahertz);
}

}  // namespace

PageContent testModeSheet(const CRadioData& image, int testChannel,
                          std::span<const uint8_t, kAdjustmentTableBytes> table, char decimal,
                          std::span<const AdjustmentItem> items) {
    PageContent c;
    c.drawn = true;
    c.caption = kTextTestMode;
    c.valueX = 300;
    // Point 0 of the test channel; element 0 feeds the receive row and element 1 the transmit row.
    const auto frequencies = tuningPointFrequencies(image, testChannel, 0, decimal);
    // Three labelled rows, then a value-initialised fourth entry.
    c.rows = {{nullptr, 0, std::to_string(testChannel), true, kTextTestChannel},
              {nullptr, 0, withUnit(frequencies[0]), true, kTextRxFrequency},
              {nullptr, 0, withUnit(frequencies[1]), true, kTextTxFrequency},
              {}};
    // The item's name, then one column per point under the Tuning dialog's
    // point tab names; a one-point item fills the first.
    PrintTable& t = c.table;
    t.caption = kTextAdjustment;
    // The name column sits at 50 and the point columns start at 300, then run from 400 in steps of
    // 70.
    t.columnX = {50, 300, 400, 470, 540, 610, 680};
    // Heading 0 is for the name column; the kMaxPoints tab names follow it.
    t.headings = {0};
    for (int k = 0; k < kMaxPoints; ++k) t.headings.push_back(tuningPointTabName(k));
    t.tail = 70;
    const int typeCode = image.radioType();
    for (const AdjustmentItem& item : items) {
        std::vector<std::string> line{tx(adjustmentItemName(item, typeCode))};
        // Values come from the table bytes passed in, not from the image.
        for (int v : startingValues(item, table)) line.push_back(std::to_string(v));
        t.lines.push_back(std::move(line));
    }
    return c;
}

PageContent testModeSheet(const CRadioData& image, int testChannel,
                          std::span<const uint8_t, kAdjustmentTableBytes> table, char decimal) {
    std::vector<AdjustmentItem> items;
    // Items 0 to kAdjustmentItemCount - 1, in index order.
    for (int i = 0; i < kAdjustmentItemCount; ++i) items.push_back(adjustmentItem(i));
    return testModeSheet(image, testChannel, table, decimal, items);
}

}  // namespace dlu::print
