// The fleet list cells that the export writes and the import fills in.

#include <gtest/gtest.h>

#include "exchange/channel_exchange.h"
#include "exchange_fixture.h"
#include "model/sendral_items.h"

namespace dlu {
namespace {

struct Step {
    int item;
    const char* text;
    bool accepted;
    int fleet, id;                     // stored afterwards
    const char *fleetShown, *idShown;  // read back
};

TEST(FleetListTest, CellsKeepTheEntryWhollyFreeOrWhollySet) {
    test::useEnglishTexts();
    const Step steps[] = {
        {kItemFleetListFleet, "105", true, 6, 0, "105", "All"},    // a free ID becomes "All"
        {kItemFleetListId, "50", true, 6, 1, "105", "1000"},       // raised to the first ID
        {kItemFleetListId, "6000", true, 6, 4000, "105", "4999"},  // capped
        {kItemFleetListFleet, "400", true, 250, 4000, "349", "4999"},
        {kItemFleetListFleet, "7", true, 1, 4000, "100", "4999"},
        {kItemFleetListFleet, "0", true, 0, 4000, "All", "4999"},
        {kItemFleetListFleet, "1x", false, 0, 4000, "All", "4999"},  // refused, unchanged
        {kItemFleetListId, "", true, 0xFF, 0xFFFF, "", ""},          // clearing frees both
        {kItemFleetListId, "All", true, 0, 0, "All", "All"},         // a free fleet becomes "All"
        {kItemFleetListFleet, "", true, 0xFF, 0xFFFF, "", ""},
    };
    CRadioData d = test::emptyImage(test::kSmallModel);
    const int entry = 5;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("item ") + std::to_string(s.item) + " text '" + s.text + "'");
        EXPECT_EQ(d.setItemText(s.item, s.text, entry), s.accepted);
        const int at = kFleetListOffset + kFleetEntrySize * entry;
        EXPECT_EQ(d.readByte(at), s.fleet);
        EXPECT_EQ(d.readByte(at + 1) | d.readByte(at + 2) << 8, s.id);
        EXPECT_EQ(d.getItem(kItemFleetListFleet, entry).text, s.fleetShown);
        EXPECT_EQ(d.getItem(kItemFleetListId, entry).text, s.idShown);
        EXPECT_EQ(fleetEntryInUse(d, entry), s.fleet != 0xFF);
    }
    EXPECT_FALSE(d.setItemText(kItemFleetListFleet, "100", kFleetListEntries));
    // The cell's filter lets one type the first letter of "All" alone.
    EXPECT_TRUE(d.setItemText(kItemFleetListFleet, "a", entry));
    EXPECT_EQ(d.getItem(kItemFleetListFleet, entry).text, "All");
}

class FleetListFiles : public test::ScratchFolder {};

// The window's cells, the export and the import read one item row: an
// exported fleet list comes back byte for byte.
TEST_F(FleetListFiles, ExportThenImportGivesTheSameFleetList) {
    CRadioData d = test::emptyImage(test::kSmallModel);
    const std::pair<const char*, const char*> cells[] = {
        {"100", "1000"}, {"All", "All"}, {"349", "4999"}, {"", ""},
        {"All", "2345"}, {"", ""},       {"222", "All"},  {"101", "1001"},
    };
    for (int e = 0; e < kFleetListEntries; ++e) {
        ASSERT_TRUE(d.setItemText(kItemFleetListFleet, cells[e].first, e));
        ASSERT_TRUE(d.setItemText(kItemFleetListId, cells[e].second, e));
    }
    const auto fleetBytes = [](const CRadioData& image) {
        std::vector<uint8_t> out;
        for (int e = 0; e < kFleetListEntries; ++e)
            for (int i = 0; i < 3; ++i) out.push_back(image.readByte(kFleetListOffset + 4 * e + i));
        return out;
    };
    ASSERT_TRUE(exportChannels(d, path("fleet.itm"), "English").ok);
    CRadioData back = test::emptyImage(test::kSmallModel);
    const ImportResult r = importChannels(back, path("fleet.itm"));
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.fleetImported, 6);
    EXPECT_EQ(fleetBytes(back), fleetBytes(d));
    EXPECT_EQ(fleetBytes(d)[1 * 3], 0);      // "All" is 0
    EXPECT_EQ(fleetBytes(d)[3 * 3], 0xFF);   // free
    EXPECT_EQ(fleetBytes(d)[2 * 3], 250);    // 349
}

}  // namespace
}  // namespace dlu
