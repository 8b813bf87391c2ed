// The test-mode sheet: the test channel with its frequencies, then one line
// per adjustment item with its points' values from the adjustment table.

#include "print/test_mode_sheet.h"

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"

namespace dlu::print {
namespace {

// Builds a fresh image of the small model, writes test channel 3's frequency bytes and fills an
// adjustment table by hand, so that every printed value can be traced back to the bytes it came
// from.
TEST(TestModeSheet, ChannelRowsThenOneLinePerItemWithItsPointValues) {
    test::useEnglishTexts();
    CRadioData image;
    ASSERT_TRUE(image.newImage(modelEntry(test::kSmallModel).identity(0), 1, true));
    // Test channel 3: receive 154.45 MHz, transmit 462.5625 MHz.
    const uint8_t frequencies[] = {0x00, 0x50, 0x44, 0x15, 0x50, 0x62, 0x25, 0x46};
    // The eight bytes go 16 bytes past 0x1C70; asking for channel 3 below must bring them back as
    // the receive and transmit rows, printed with the '.' decimal separator passed in.
    for (int i = 0; i < 8; ++i) image.writeByte(0x1C70 + 16 + i, frequencies[i]);

    // A one-point item at offset 0 and a six-point item (max 69) at 10..20.
    const AdjustmentItem items[] = {
        {10014083, 10014083, 1, {0x20}, {0}, 1023, 5, kBandwidthNarrow, 68638, 68638},
        {10014084,
         10014129,
         6,
         {0x18, 0x65, 0x68, 0x66, 0x69, 0x67},
         {10, 12, 14, 16, 18, 20},
         69,
         9,
         kBandwidthWide,
         68641,
         68658},
    };
    AdjustmentTable table{};
    // The value is read low byte first: 0x02 + 0x01 × 256 = 258, the number on the Reference
    // Frequency line, which is under that item's maximum of 1023.
    table[0] = 0x02;  // 0x0102
    table[1] = 0x01;
    // Six two-byte values, low byte first, at offsets 10, 12 … 20: 40, 69, 80, 1, 65535 and 7; the
    // sheet prints any value above the item's maximum as 69, giving 40 69 69 1 69 7.
    const uint8_t points[] = {40, 0, 69,   0,    0x50, 0,
                              1,  0, 0xFF, 0xFF, 7,    0};  // 80 and 65535 beyond 69
    for (int i = 0; i < 12; ++i) table[static_cast<size_t>(10 + i)] = points[i];

    // With the two-item list passed in, the table lines hold exactly those two items, in list
    // order.
    const PageContent c = testModeSheet(image, 3, table, '.', items);
    EXPECT_TRUE(c.drawn);
    EXPECT_EQ(c.caption, 10014001u);
    // Three channel rows and one blank row; the adjustment items go into c.table, never into rows.
    ASSERT_EQ(c.rows.size(), 4u);
    struct Row {
        uint32_t label;
        const char* value;
    };
    const Row rows[] = {{10014002, "3"}, {10014004, "154.45000 MHz"}, {10014005, "462.56250 MHz"}};
    for (size_t i = 0; i < 3; ++i) {
        // Channel rows carry no adjustment item, only a label and a formatted value.
        EXPECT_EQ(c.rows[i].item, nullptr);
        EXPECT_EQ(c.rows[i].label, rows[i].label);
        EXPECT_EQ(c.rows[i].value, rows[i].value);
    }
    EXPECT_EQ(c.rows[3].label, 0u) << "a blank line before the table";

    EXPECT_EQ(c.table.caption, 10014031u);
    // Seven headings, one per column: the leading 0 heads the item-name column and the other six
    // head the point columns.
    EXPECT_EQ(c.table.headings, (std::vector<uint32_t>{0, 10015003, 10001026, 10015004, 10015005,
                                                       10015006, 10001025}));
    ASSERT_EQ(c.table.columnX.size(), 7u);
    EXPECT_EQ(c.table.lines, (std::vector<std::vector<std::string>>{
                                 {"Reference Frequency", "258"},
                                 {"Maximum Deviation", "40", "69", "69", "1", "69", "7"},
                             }));
    // The width the table takes stays inside a portrait page.
    EXPECT_LE(c.table.columnX.back() + c.table.tail, pageArea(false).right - pageArea(false).left);
}

// Runs once for a radio whose type is not 2 and once for a type-2 radio, taking the first
// catalogue row of each kind.
TEST(TestModeSheet, ListsTheRadiosItemsUnderTheirTypeTwoNamesOnATypeTwoRadio) {
    test::useEnglishTexts();
    struct Case {
        int type;
        const char* item5;
    };
    for (const Case& c :
         {Case{0, "Maximum Deviation"}, Case{2, "Maximum Deviation (Wide 25 kHz)"}}) {
        int row = 0;
        while (row < modelCount() && (modelEntry(row).radioType == 2) != (c.type == 2)) ++row;
        ASSERT_LT(row, modelCount());
        CRadioData image;
        ASSERT_TRUE(image.newImage(modelEntry(row).identity(0), 1, true));
        const AdjustmentTable table{};
        // Without an item list the sheet uses its own list; with an all-zero table every value
        // prints as 0, so only the names and the number of points per line are compared.
        const PageContent sheet = testModeSheet(image, 1, table, '.');
        ASSERT_EQ(sheet.table.lines.size(), 21u);
        EXPECT_EQ(sheet.table.lines[0],
                  (std::vector<std::string>{"RX VCO Lock Voltage", "0", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(sheet.table.lines[2], (std::vector<std::string>{"Reference Frequency", "0"}));
        EXPECT_EQ(sheet.table.lines[5][0], c.item5);
    }
}

}  // namespace
}  // namespace dlu::print
