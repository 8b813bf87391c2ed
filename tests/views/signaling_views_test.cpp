// The DTMF, Sendral and MDC-1200 windows' own rules, on a window of plain
// maps: the layouts of the 5-tone variant, the state rules, the code memory
// paste and the spin buttons that pass through "All".
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "forms/fake_window.h"
#include "forms/form_binder.h"
#include "model/codecs.h"
#include "model/dtmf_items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"
#include "views/signaling/signaling_views.h"

using namespace dlu;

namespace {

// A model whose radio type offers all three signaling options.
int modelWithEveryOption() {
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        if (caps.mdc1200 && caps.fiveTone) return row;
    }
    return -1;
}

struct Open {
    CRadioData data;
    test::FakeWindow w;
    std::unique_ptr<FormBinder> form;

    Open(const FormDefinition& def, int signaling,
         void (*prepare)(CRadioData&) = [](CRadioData&) {}) {
        setDecimalSeparator('.');
        EXPECT_TRUE(data.newImage(modelEntry(modelWithEveryOption()).identity(signaling), 1, false));
        prepare(data);
        form = makeFormBinder(data, def);
        form->buildDescriptors();
        for (const ControlDescriptor& d : form->descriptors())
            d.kind == kGrid ? (void)w.addGrid(d.control) : (void)w.add(d.control);
        for (int id : {kSharedDropDown, kCellEditor}) w.add(id);
        form->startUp(w, def.help);
    }
    std::set<int> items() const {
        std::set<int> out;
        for (const ControlDescriptor& d : form->descriptors())
            if (d.item != kNoItem) out.insert(d.item);
        return out;
    }
    std::set<int> pages() const {
        std::set<int> out;
        for (const ControlDescriptor& d : form->descriptors())
            if (d.page != kAllPages) out.insert(d.page);
        return out;
    }
    bool enabled(int control) { return w.at(control).enabled; }
    test::FakeGrid& grid(int id) { return w.grids[id]; }
};

std::vector<uint8_t> bytesAt(const CRadioData& d, int offset, int n) {
    return {d.bytes().begin() + offset, d.bytes().begin() + offset + n};
}

TEST(DtmfView, FiveToneLayoutKeepsTheFourGeneralItems) {
    Open five(kDtmfForm, 3);
    EXPECT_EQ(five.items(), (std::set<int>{5398, 5399, 5400, 5381}));
    EXPECT_EQ(five.form->findByControl(1295), nullptr);  // no tab strip
    EXPECT_TRUE(five.form->grids().empty());

    Open standard(kDtmfForm, 0);
    EXPECT_EQ(standard.pages(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(standard.items().size(), 20u);
}

TEST(DtmfView, GroupCodeTranspondAndStunCodeEnableTheirFollowers) {
    Open f(kDtmfForm, 0);
    // New image: no group code, no transpond, no stun code.
    EXPECT_FALSE(f.enabled(1305));
    EXPECT_FALSE(f.enabled(1967));
    EXPECT_FALSE(f.enabled(1299));
    EXPECT_FALSE(f.enabled(1303));
    f.form->switchPage(1, 1295, 0);
    const uint8_t alert = f.data.readByte(5227);
    ASSERT_TRUE(f.data.setItem(kItemDtmfGroupCode, 65));
    f.form->updateStates(kItemDtmfGroupCode, false);
    EXPECT_TRUE(f.enabled(1305));
    EXPECT_TRUE(f.enabled(1967));
    EXPECT_EQ(f.data.readByte(5227), alert);  // kept while it was disabled
    f.w.at(1301).text = "12#";
    f.form->editDone(kItemDtmfStunCode);
    EXPECT_TRUE(f.enabled(1303));
}

TEST(DtmfView, PastingNineMemoriesLeavesTheBeginningOfTransmitIdAlone) {
    Open f(kDtmfForm, 0);
    for (int k = 0; k < kDtmfMemories; ++k)
        ASSERT_TRUE(f.data.enterItemText(kItemDtmfCodeMemory, std::to_string(k + 1) + "0*", k));
    ASSERT_TRUE(f.data.enterItemText(5184, "ABCD"));  // beginning of transmit ID
    const std::vector<uint8_t> bot = bytesAt(f.data, 5184, 16);
    f.form->loadAll(0);
    test::FakeGrid& g = f.grid(1284);
    EXPECT_EQ(g.rows(), 10);
    g.selectRows(1, 9);
    f.form->copyRows(1284);
    g.setCurrent(2, 1);
    f.form->pasteRows(1284, 0);
    EXPECT_EQ(bytesAt(f.data, 5184, 16), bot);
    EXPECT_EQ(f.data.getItem(kItemDtmfCodeMemory, 8).text, "80*");  // row 9 took entry 8
    EXPECT_EQ(g.cellText(2, 1), "10*");

    g.selectRows(8, 9);
    f.form->deleteRows(1284, 0);
    EXPECT_EQ(bytesAt(f.data, 5152, 32), std::vector<uint8_t>(32, 0xFF));
    EXPECT_EQ(bytesAt(f.data, 5184, 16), bot);
}

TEST(SendralView, PagesOfTheStandardAndTheFiveToneRadio) {
    Open standard(kSendralForm, 0);
    EXPECT_EQ(standard.pages(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    Open five(kSendralForm, 3);
    EXPECT_EQ(five.pages(), (std::set<int>{0, 1, 2}));
    const std::set<int> items = five.items();
    EXPECT_TRUE(items.count(4646) && items.count(kItemIgnitionOn));  // data transfer, GPS
    EXPECT_FALSE(items.count(4633) || items.count(kItemTargetFleet) || items.count(4696));
    EXPECT_TRUE(five.form->grids().empty());
    // The GPS page moved to page 2.
    EXPECT_EQ(five.form->findByItem(kItemIgnitionOn)->page, 2);
    EXPECT_EQ(five.form->findByItem(4646)->page, 1);
}

TEST(SendralView, FiveToneAccessoryChannelsDecideTheEnabledItems) {
    struct Case {
        uint8_t row0, row1;
        bool ownId, protocol, ignition;
    };
    const Case cases[] = {
        {0, 0, false, false, false},
        {1, 0, true, true, false},   // A: a data channel
        {0, 2, true, false, true},   // B: GPS on row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row0) + "/" + std::to_string(c.row1));
        static Case current;
        current = c;
        Open f(kSendralForm, 3, [](CRadioData& d) {
            d.writeByte(0x1D30, current.row0);
            d.writeByte(0x1D32, current.row1);
            d.writeByte(0x1D08, 1);  // a GPS device
        });
        EXPECT_EQ(f.enabled(1234), c.ownId);
        EXPECT_EQ(f.enabled(1235), c.ownId);
        EXPECT_EQ(f.enabled(2019), c.protocol);
        EXPECT_EQ(f.enabled(1678), c.ignition);
        // Always disabled and out of Tab's reach.
        EXPECT_FALSE(f.enabled(1233));
        EXPECT_FALSE(f.enabled(1241));
        EXPECT_EQ(f.form->findByItem(kItemOwnFleet)->focusStop, 0);
    }
}

TEST(SendralView, GpsAndGroupRulesOnAStandardRadio) {
    Open off(kSendralForm, 0);
    EXPECT_FALSE(off.enabled(1241));  // group IDs wait for the enable
    EXPECT_FALSE(off.enabled(1661));  // no GPS device
    EXPECT_FALSE(off.enabled(1675));

    Open on(kSendralForm, 0, [](CRadioData& d) {
        d.writeByte(0x1D08, 3);
        d.writeByte(0x1C11, 2);  // the emergency call sends the fleet and ID
    });
    EXPECT_TRUE(on.enabled(1661));
    EXPECT_TRUE(on.enabled(1675));
    EXPECT_FALSE(on.enabled(1674));  // report timing waits for PTT ID
    EXPECT_FALSE(on.enabled(1589));  // the status block waits for status
    on.w.at(1685).check = 1;
    on.form->checkClicked(kItemPttIdGps);
    EXPECT_TRUE(on.enabled(1674));
    on.w.at(1238).check = 1;
    on.form->checkClicked(kItemGroupIdEnable);
    EXPECT_TRUE(on.enabled(1261));
}

TEST(SendralView, TargetSpinsPassThroughAll) {
    Open f(kSendralForm, 0);
    f.form->switchPage(5, 1787, 0);
    f.w.at(1753).text = "100";
    f.form->editDone(kItemTargetFleet);
    f.form->spinClicked(kItemTargetFleet, 1);  // down
    EXPECT_EQ(f.w.at(1753).text, "<10001064>");
    EXPECT_EQ(f.data.readByte(5360), 0);
    f.form->spinClicked(kItemTargetFleet, -1);  // up again
    EXPECT_EQ(f.w.at(1753).text, "100");
    f.form->spinClicked(kItemTargetId, 1);  // down from 1000 (set with the fleet)
    EXPECT_EQ(f.w.at(1750).text, "<10001064>");
    EXPECT_EQ(bytesAt(f.data, 5361, 2), (std::vector<uint8_t>{0, 0}));
}

TEST(Mdc1200View, AckTimesNormaliseAndTheProtocolIsSendrals) {
    Open f(kMdc1200Form, 2);
    f.w.at(1418).text = "1";
    f.form->editDone(6661);
    EXPECT_EQ(f.w.at(1418).text, "1.00");
    EXPECT_EQ(bytesAt(f.data, 5461, 2), (std::vector<uint8_t>{100, 0}));
    f.form->spinClicked(6661, -1);  // up by 0.50 s
    EXPECT_EQ(f.w.at(1418).text, "1.50");
    EXPECT_FALSE(f.w.at(1416).visible);  // the own ID's spin stays hidden

    ASSERT_TRUE(f.form->setValue(6663, 2, "", -1, 0));
    EXPECT_EQ(f.data.readByte(5326), 2);
    EXPECT_EQ(f.data.getItem(kItemPcProtocol).value, 2);
}

// The tenths of a second read as the item row writes them, with the locale's
// separator; the window has no format of its own for them.
TEST(SendralView, TenthsShowTheLocalesSeparatorLikeTheirItems) {
    Open f(kSendralForm, 0);
    setDecimalSeparator(',');
    for (int item : {4646, 4647, 4648}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(f.data.setItem(item, 13));
        EXPECT_EQ(f.data.getItem(item).text, "1,3");
        std::string text;
        if (!f.form->formatValue(item, 13, text)) text = f.data.getItem(item).text;
        EXPECT_EQ(text, "1,3");
    }
    f.form->switchPage(2, 1787, 0);
    f.form->loadAll(0);
    EXPECT_EQ(f.w.at(1782).text, "1,3");
    f.form->spinClicked(4648, -1);  // up by 0.1 s
    EXPECT_EQ(f.w.at(1782).text, "1,4");
    setDecimalSeparator('.');
}

// A fleet list row is in use while its fleet byte is set, whatever its ID.
TEST(SendralView, FleetRowInUseFollowsTheFleetByteAlone) {
    Open f(kSendralForm, 0);
    struct Case {
        uint8_t fleet;
        uint16_t id;
        bool inUse;
    } cases[] = {{0xFF, 0xFFFF, false}, {0xFF, 5, false}, {1, 0xFFFF, true}, {0, 0xFFFF, true},
                 {250, 4000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fleet * 100000 + c.id);
        f.data.writeByte(kFleetListOffset + 4, c.fleet);
        f.data.writeByte(kFleetListOffset + 5, static_cast<uint8_t>(c.id));
        f.data.writeByte(kFleetListOffset + 6, static_cast<uint8_t>(c.id >> 8));
        EXPECT_EQ(fleetEntryInUse(f.data, 1), c.inUse);
        EXPECT_EQ(f.form->isRowInUse(1244, 1), c.inUse);
    }
}

}  // namespace
