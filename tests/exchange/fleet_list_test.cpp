// The fleet list cells that the export writes and the import fills in.

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace dlu
