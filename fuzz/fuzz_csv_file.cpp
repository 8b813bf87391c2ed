// CSV files: channel lists and fleet plans. A table the reader takes,
// written back line by line with its separator, reads to the same rows; a
// channel list the import refuses leaves the image as it was, and one it
// takes is exported and imported again to the same channel list; a fleet
// plan that is refused names why, and one that is taken gives every row an
// image that shows what the plan says it gives.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/channel_csv.h"
#include "exchange/csv_table.h"
#include "fleet/fleet_plan.h"
#include "fuzz_support.h"

namespace {

using namespace dlu;

void checkTable(std::string_view text) {
    CsvError error;
    const std::optional<CsvTable> table = parseCsv(text, error);
    if (!table) {
        FUZZ_CHECK(error.line >= 1 && !error.what.empty());
        return;
    }
    FUZZ_CHECK(table->rows.size() == table->lines.size());
    std::string again;
    for (const CsvRow& row : table->rows) {
        FUZZ_CHECK(row.size() == table->rows.front().size());
        again += csvLine(row, table->separator);
    }
    CsvError againError;
    const std::optional<CsvTable> reread = parseCsv(again, againError);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->rows == table->rows);
}

void checkChannelList(const CRadioData& start, std::string_view text) {
    CRadioData image = start;
    const CsvImportResult result = importChannelCsv(image, text);
    if (!result.replaced) {
        FUZZ_CHECK(image.image() == start.image());
        return;
    }
    FUZZ_CHECK(result.rowsImported > 0);
    const std::string exported = channelCsvText(image);
    CRadioData again = start;
    const CsvImportResult second = importChannelCsv(again, exported);
    FUZZ_CHECK(second.replaced && second.refused.empty());
    FUZZ_CHECK(channelCsvText(again) == exported);
}

void checkFleetPlan(const CRadioData& templ, std::string_view text) {
    Message refusal;
    const std::optional<FleetPlan> plan = readFleetPlan(text, templ, refusal);
    if (!plan) {
        FUZZ_CHECK(!refusal.empty());
        return;
    }
    for (int row = 0; row < plan->rowCount() && row < 8; ++row) {
        const CRadioData image = planRowImage(*plan, row, templ);
        for (size_t c = 0; c < plan->columns.size(); ++c) {
            const PlanColumn& column = plan->columns[c];
            const ItemValue v = image.getItem(column.def->code, column.index);
            FUZZ_CHECK(v.ok);
            // With one column no other cell's rule can change the value after it.
            if (plan->columns.size() == 1) FUZZ_CHECK(v.text == plan->shown[row][c]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::useEnglishTexts();
    static const CRadioData small = fuzz::defaultImage(fuzz::kSmallModelRow);
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    checkTable(text);
    checkChannelList(small, text);
    checkFleetPlan(small, text);
    return 0;
}
