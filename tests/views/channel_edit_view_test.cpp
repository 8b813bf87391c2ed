/*
 * Tests drive the channel edit view through a fake window and a fake host. The Fixture builds a
 * fresh image, registers every control the view describes, records change notifications and dialog
 * requests, and starts the view on a slot. Each test types into edit boxes, calls one of the
 * view's commit or command handlers, then checks the image, which controls are enabled or visible,
 * the focus stops and the messages. Only text entered with `type` counts as user typing, so the
 * view can tell it from text it wrote itself.
 */
#include "views/channel/channel_edit_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "forms/fake_window.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/channel/channel_info_view.h"

using namespace dlu;

namespace {
// Row indexes passed to modelEntry; the trailing notes give the layout the tests rely on.
constexpr int kRowTypeK = 2;  // radio type 0: 2 zones x 16 slots, 16 records
constexpr int kRowTypeE = 8;  // radio type 2: zones have a zone type

// A fake window whose edit boxes report typed text only when a test says so.
class EditWindow : public test::FakeWindow {
  public:
    // Ids of edit boxes that hold typed text. textModified reports membership, so a box counts as
    // typed from `type` until the view's own setText.
    std::set<int> modified;
    bool textModified(int id) const override { return modified.count(id) > 0; }
    // Text the view writes clears the typed mark, so refreshing a box from the image never looks
    // like new typing.
    void setText(int id, const std::string& t) override {
        FakeWindow::setText(id, t);
        modified.erase(id);
    }
    // What a user's typing leaves in an edit box.
    void type(int id, const std::string& t) {
        // Writes the control directly instead of going through setText, so the typed mark set
        // below is kept.
        at(id).text = t;
        modified.insert(id);
    }
};

// Member order matters: `view` is built from `d`, so `d` must be declared and constructed first.
struct Fixture {
    CRadioData d;
    CChannelEditView view{d};
    EditWindow w;
    std::vector<int> notified;
    std::vector<std::pair<int, int>> dialogs;
    int jumpAnswer = -1;
    test::FakeHost host;

    // Defaults: a type 0 row, signaling option 0, and slot 2, which the view shows as channel 3 in
    // zone 1.
    explicit Fixture(int row = kRowTypeK, int signaling = 0, int slot = 2) {
        d.newImage(modelEntry(row).identity(signaling), 0, false);
        view.buildDescriptors();
        // Controls must exist in the window before startUp, which fills and enables them. Three
        // extra edit boxes are added by id.
        for (const ControlDescriptor& c : view.descriptors()) w.add(c.control);
        for (int id : {kEditBeatShift, kEditVox, kEditAutoDial}) w.add(id);
        view.setHost(&host, kCmdOpenChannelEdit);
        // Stores only the index of each ImageChange; in these tests that is the slot that changed.
        host.onChange = [this](const ImageChange& c) { notified.push_back(c.index); };
        // Records which dialog was asked for and for which slot. Only the channel jump dialog
        // answers, with jumpAnswer, where -1 acts as a cancel.
        view.runDialog = [this](int dialog, int s) {
            dialogs.emplace_back(dialog, s);
            return dialog == kDialogChannelJump ? jumpAnswer : 0;
        };
        view.startUp(w, slot);
    }
    // Reads the item through the view's getValue, i.e. what the image holds, whatever the edit box
    // shows.
    std::string stored(int item) {
        int value = 0;
        std::string text;
        view.getValue(item, value, text, -1, 0);
        return text;
    }
    bool used(int z, int k) { return findRecord(d, z, k) >= 0; }
    bool enabled(int id) { return w.at(id).enabled; }
    // Whether the item's descriptor is currently a focus stop.
    bool stops(int item) { return view.findByItem(item)->focusStop != 0; }
    // Writes the receive frequency straight into the image for the current zone, bypassing the
    // view. Tests call loadAll afterwards when the view must show it.
    void addChannel(int k, const std::string& rx) {
        ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, d.currentZone, k, rx));
    }
};

// The channel settings an empty slot keeps disabled.
const int kChannelControls[] = {kEditTxFrequency, kEditDecodeList,  kEditEncodeList,
                                kEditTxPower,     kEditBusyLockout, kEditPttId,
                                kEditWideNarrow,  kEditScanAdd,     kEditCompander,
                                kEditPttIdMute,   kEditScrambler,   kEditScramblerCode};
}  // namespace

TEST(ChannelEditView, ReceiveFrequencyOnEmptySlotAddsTheChannel) {
    Fixture f;
    EXPECT_EQ(f.view.currentSlot(), 2);
    // Slots are zero-based but shown one-based: slot 2 appears as "3".
    EXPECT_EQ(f.w.at(kEditChannelEdit).text, "3");
    EXPECT_EQ(f.w.at(kEditZoneEdit).text, "1");
    // An empty slot: only zone, channel and receive frequency take input.
    EXPECT_TRUE(f.enabled(kEditRxFrequency));
    for (int id : kChannelControls) EXPECT_FALSE(f.enabled(id)) << id;
    EXPECT_FALSE(f.stops(kItemTxFrequency));
    EXPECT_FALSE(f.stops(kItemScanAdd));

    // Committing a typed receive frequency on an empty slot creates the record. The box is then
    // rewritten in the five-decimal form.
    f.w.type(kEditRxFrequency, "154.45");
    f.view.frequencyDone(kItemRxFrequency);
    ASSERT_TRUE(f.used(0, 2));
    EXPECT_TRUE(f.w.messages.empty());
    EXPECT_EQ(f.w.at(kEditRxFrequency).text, "154.45000");
    // Exactly one notification, for slot 2.
    EXPECT_EQ(f.notified, std::vector<int>{2});
    for (int id : {kEditTxFrequency, kEditDecodeList, kEditWideNarrow, kEditScanAdd})
        EXPECT_TRUE(f.enabled(id)) << id;
    EXPECT_TRUE(f.stops(kItemTxFrequency));

    // Clearing the transmit frequency takes the transmit settings away at once.
    f.w.type(kEditTxFrequency, "");
    f.view.frequencyDone(kItemTxFrequency);
    EXPECT_EQ(f.w.at(kEditTxFrequency).text, "");
    for (int id : {kEditEncodeList, kEditTxPower, kEditBusyLockout, kEditPttId})
        EXPECT_FALSE(f.enabled(id)) << id;
    EXPECT_FALSE(f.stops(kItemTxTone));
    // A transmit frequency typed again enables the transmit settings again.
    f.w.type(kEditTxFrequency, "155.45");
    f.view.frequencyDone(kItemTxFrequency);
    for (int id : {kEditEncodeList, kEditTxPower, kEditBusyLockout, kEditPttId})
        EXPECT_TRUE(f.enabled(id)) << id;

    // An empty receive frequency deletes the channel again.
    f.w.type(kEditRxFrequency, "");
    f.view.frequencyDone(kItemRxFrequency);
    EXPECT_FALSE(f.used(0, 2));
    EXPECT_FALSE(f.enabled(kEditTxFrequency));
}

// A refused frequency is reported only when the box was marked as typed. In both cases the box
// goes back to the stored text.
TEST(ChannelEditView, RefusalIsShownOnlyWhileAFrequencyCarriesTyping) {
    struct Case {
        const char* name;
        bool typed;
        size_t messages;
    } cases[] = {{"typed", true, 1}, {"not typed", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.addChannel(2, "154.45");
        f.view.loadAll(0);
        // Far below the VHF band: refused.
        if (c.typed)
            f.w.type(kEditRxFrequency, "50");
        else
            f.w.at(kEditRxFrequency).text = "50";
        f.view.frequencyDone(kItemRxFrequency);
        EXPECT_EQ(f.w.messages.size(), c.messages);
        EXPECT_EQ(f.w.at(kEditRxFrequency).text, f.stored(kItemRxFrequency));
        EXPECT_NE(f.stored(kItemRxFrequency), "154.45000");
    }
}

// While the transmit box holds typed text that differs from the image, a receive commit is held
// back. Writing the stored text straight into that box keeps its typed mark but removes the
// difference, and the receive commit then goes through.
TEST(ChannelEditView, ReceiveCommitWaitsForPendingTransmitTyping) {
    Fixture f;
    f.addChannel(2, "154.45");
    f.view.loadAll(0);
    f.w.type(kEditTxFrequency, "155.5");
    f.w.type(kEditRxFrequency, "154.5");
    f.view.frequencyDone(kItemRxFrequency);  // the transmit box is not saved yet
    EXPECT_EQ(f.stored(kItemRxFrequency), "154.45000");
    f.w.at(kEditTxFrequency).text = f.stored(kItemTxFrequency);
    f.view.frequencyDone(kItemRxFrequency);
    EXPECT_EQ(f.stored(kItemRxFrequency), "154.50000");
}

// A typed channel outside 1..16 is neither applied nor reported, and the box shows the current
// channel again. In-range values such as "16" and "1" move to slots 15 and 0.
TEST(ChannelEditView, TypedChannelOutsideTheZoneIsRefusedSilently) {
    struct Case {
        const char* typed;
        int slot;
        const char* shown;
    } cases[] = {{"0", 2, "3"}, {"17", 2, "3"}, {"16", 15, "16"}, {"1", 0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        f.w.type(kEditChannelEdit, c.typed);
        f.view.channelEditDone();
        EXPECT_EQ(f.view.currentSlot(), c.slot);
        EXPECT_EQ(f.w.at(kEditChannelEdit).text, c.shown);
        EXPECT_TRUE(f.w.messages.empty());
    }
}

// A positive step moves to the previous channel and wraps: from slot 0 it gives slot 15, and -1
// from slot 15 gives slot 0. Zones wrap the same way over the two zones. A typed zone of 9 is
// clamped to the last zone rather than refused.
TEST(ChannelEditView, ChannelAndZoneSpinsWrap) {
    Fixture f(kRowTypeK, 0, 0);
    f.view.stepChannel(1);  // down from channel 1
    EXPECT_EQ(f.view.currentSlot(), 15);
    f.view.stepChannel(-1);  // up from the last channel
    EXPECT_EQ(f.view.currentSlot(), 0);
    f.view.stepZone(-1);
    EXPECT_EQ(f.d.currentZone, 1);
    f.view.stepZone(-1);
    EXPECT_EQ(f.d.currentZone, 0);
    f.w.type(kEditZoneEdit, "9");
    f.view.zoneEditDone();
    EXPECT_EQ(f.d.currentZone, 1);
    EXPECT_EQ(f.w.at(kEditZoneEdit).text, "2");
}

// Only a first argument of 255 with a slot in 0..15 moves the view. 16, -1 or any other first
// argument leave slot 2. The trace key is w*100+l.
TEST(ChannelEditView, RefreshRequestFollowsSlotOnlyWithItsMarker) {
    struct Case {
        int w, l, slot;
    } cases[] = {{255, 7, 7}, {255, 16, 2}, {255, -1, 2}, {0, 7, 2}, {7, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 100 + c.l);
        Fixture f;
        f.view.refreshRequest(c.w, c.l);
        EXPECT_EQ(f.view.currentSlot(), c.slot);
        EXPECT_EQ(f.w.at(kEditChannelEdit).text, std::to_string(c.slot + 1));
    }
}

// For the zone-type row, scan add is enabled and a focus stop only for zone type 0.
TEST(ChannelEditView, ZoneTypeScanOrPriorityDisablesScanAdd) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        Fixture f(kRowTypeE);
        ASSERT_TRUE(setZoneItem(f.d, kItemZoneType, 0, type));
        // A frequency in the middle of the variant's band, on a 25 kHz step.
        const ModelEntry& m = modelEntry(kRowTypeE);
        // floor(x*40)/40 rounds down to a multiple of 0.025 MHz. For example, a midpoint of
        // 155.0125 gives floor(6200.5)/40 = 155.000.
        char mid[32];
        std::snprintf(mid, sizeof mid, "%.3f", std::floor((m.bandLow + m.bandHigh) / 2 * 40) / 40);
        f.addChannel(2, mid);
        f.view.loadAll(0);
        EXPECT_EQ(f.enabled(kEditScanAdd), type == 0);
        EXPECT_EQ(f.stops(kItemScanAdd), type == 0);
    }
}

// The scrambler code is enabled when the scrambler is checked, or when the external devices byte
// is 2 or 3, even with the scrambler off. The trace key is devices*10+scrambler.
TEST(ChannelEditView, ScramblerCodeFollowsScramblerAndExternalDevices) {
    struct Case {
        int devices;
        bool scrambler, codeEnabled;
    } cases[] = {{0, false, false}, {0, true, true}, {2, false, true}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices * 10 + c.scrambler);
        Fixture f;
        // Written before loadAll so that the view reads the new value when it arranges the
        // controls.
        f.d.writeByte(kExternalDevicesOffset, static_cast<uint8_t>(c.devices));
        f.addChannel(2, "154.45");
        f.view.loadAll(0);
        if (c.scrambler) {
            // The check box state is set first; checkBoxClicked then reads it from the window.
            f.w.at(kEditScrambler).check = 1;
            f.view.checkBoxClicked(kItemScrambler);
        }
        EXPECT_EQ(f.enabled(kEditScramblerCode), c.codeEnabled);
    }
}

// Signaling option 3 shows the five-tone boxes in place of option signaling and PTT ID, and
// disables the paging call key and PTT ID pause. Option 2 disables only the paging call key. SP
// unmute stays hidden in every case.
TEST(ChannelEditView, SignalingOptionArrangesTheControls) {
    struct Case {
        int signaling;
        bool fiveToneShown, pagingEnabled, pauseEnabled;
    } cases[] = {{0, false, true, true}, {2, false, false, true}, {3, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signaling);
        Fixture f(kRowTypeK, c.signaling);
        f.addChannel(2, "154.45");
        f.view.loadAll(0);
        EXPECT_EQ(f.w.at(kEditSystemReference).visible, c.fiveToneShown);
        EXPECT_EQ(f.w.at(kEditPrimaryAddress).visible, c.fiveToneShown);
        EXPECT_EQ(f.w.at(kEditOptionSignaling).visible, !c.fiveToneShown);
        EXPECT_EQ(f.w.at(kEditPttId).visible, !c.fiveToneShown);
        EXPECT_EQ(f.enabled(kEditPagingCallKey), c.pagingEnabled);
        EXPECT_EQ(f.enabled(kEditPttIdPause), c.pauseEnabled);
        EXPECT_EQ(f.stops(kItemPttIdPause), c.pauseEnabled);
        EXPECT_EQ(f.stops(kItemSystemReference), c.fiveToneShown);
        EXPECT_FALSE(f.w.at(kEditSpUnmute).visible);
    }
}

TEST(ChannelEditView, ToneListTextIsNormalisedAndWritten) {
    Fixture f;
    f.addChannel(2, "154.45");
    f.view.loadAll(0);
    // Written without the typed mark: toneListDone commits the box whatever its mark.
    f.w.at(kEditDecodeList).text = "67";
    f.view.toneListDone(kItemRxTone);
    // A whole-number tone gains one decimal. A digital code such as "D023I" is kept as typed.
    EXPECT_EQ(f.w.at(kEditDecodeList).text, "67.0");
    f.w.at(kEditEncodeList).text = "D023I";
    f.view.toneListDone(kItemTxTone);
    EXPECT_EQ(f.w.at(kEditEncodeList).text, "D023I");
    EXPECT_EQ(f.w.at(kEditDecodeList).text, "67.0");
    EXPECT_FALSE(f.notified.empty());
}

// Each copy command refuses on an empty slot and opens no dialog. On a used slot, each dialog is
// opened for the current slot.
TEST(ChannelEditView, ChannelCommandsCheckTheirConditions) {
    Fixture f;
    // An empty slot: nothing opens.
    for (int command : {kCmdChannelCopy, kCmdFrequencyCopy, kCmdToneCopy})
        EXPECT_FALSE(f.view.runChannelCommand(command)) << command;
    EXPECT_TRUE(f.dialogs.empty());

    f.addChannel(2, "154.45");
    EXPECT_TRUE(f.view.runChannelCommand(kCmdChannelCopy));
    EXPECT_TRUE(f.view.runChannelCommand(kCmdFrequencyCopy));
    // QT/DQT Copy needs a decode tone.
    EXPECT_FALSE(f.view.runChannelCommand(kCmdToneCopy));
    ASSERT_TRUE(setChannelItemText(f.d, kItemRxTone, 0, 2, "88.5"));
    EXPECT_TRUE(f.view.runChannelCommand(kCmdToneCopy));
    const std::vector<std::pair<int, int>> opened = {
        {kDialogChannelCopy, 2}, {kDialogFrequencyCopy, 2}, {kDialogToneCopy, 2}};
    EXPECT_EQ(f.dialogs, opened);

    // Jump: the answer becomes the current slot; a cancel changes nothing.
    f.jumpAnswer = -1;
    EXPECT_FALSE(f.view.runChannelCommand(kCmdChannelJump));
    EXPECT_EQ(f.view.currentSlot(), 2);
    f.jumpAnswer = 9;
    f.notified.clear();
    EXPECT_TRUE(f.view.runChannelCommand(kCmdChannelJump));
    EXPECT_EQ(f.view.currentSlot(), 9);
    EXPECT_EQ(f.w.at(kEditChannelEdit).text, "10");
    EXPECT_EQ(f.notified, std::vector<int>{9});
}

// Enter is consumed on every control. On an edit box it moves the focus on, on the help button it
// does nothing more, and only on the close button does it request a close.
TEST(ChannelEditView, EnterMovesOnAndClosesOnTheCloseButton) {
    Fixture f;
    f.addChannel(2, "154.45");
    f.view.loadAll(0);
    WindowMessage enter{
        .type = WindowMessage::KeyDown, .control = kEditRxFrequency, .key = kKeyEnter};
    EXPECT_TRUE(f.view.onKeyDown(enter));
    EXPECT_EQ(f.w.focus, kEditTxFrequency);
    enter.control = kHelpButton;
    EXPECT_TRUE(f.view.onKeyDown(enter));
    EXPECT_EQ(f.w.closeRequests, 0);
    enter.control = kCloseButton;
    EXPECT_TRUE(f.view.onKeyDown(enter));
    EXPECT_EQ(f.w.closeRequests, 1);
}

TEST(ChannelEditView, SharedListEditsAndHandsTheFocusBack) {
    Fixture f;
    f.addChannel(2, "154.45");
    f.view.loadAll(0);
    // The shared drop-down is filled for the transmit power item, takes the focus, and is tied to
    // the transmit power edit box.
    f.view.openDropDown(kItemTxPower, kSharedDropDown, kEditTxPower, 0);
    EXPECT_EQ(f.w.focus, kSharedDropDown);
    test::FakeControl& list = f.w.at(kSharedDropDown);
    ASSERT_EQ(list.list.size(), 2u);
    // Transmit power is bit 2 of record byte 16: a new channel has it set
    // (high); choosing low clears that bit alone.
    const int record = findRecord(f.d, 0, 2);
    ASSERT_GE(record, 0);
    const int at = 0x0300 + 32 * record + 16;
    const uint8_t before = f.d.readByte(at);
    ASSERT_EQ(before & 0x04, 0x04);
    int low = -1;
    // The low entry is found by its value 0 instead of by its position in the list.
    for (size_t i = 0; i < list.list.size(); ++i)
        if (list.list[i].second == 0) low = static_cast<int>(i);
    ASSERT_GE(low, 0);
    list.selected = low;
    // A change in the list is written at once. Only bit 2 is cleared; the other bits of the byte
    // keep their values.
    f.view.sharedListChanged();
    EXPECT_EQ(f.d.readByte(at), before & ~0x04);
    EXPECT_EQ(f.d.getItem(kItemTxPower, record).value, 0);
    EXPECT_EQ(f.notified, std::vector<int>{2});
    // Enter closes the list and moves on as Tab does.
    f.view.onKeyDown(
        {.type = WindowMessage::KeyDown, .control = kSharedDropDown, .key = kKeyEnter});
    EXPECT_FALSE(f.w.at(kSharedDropDown).visible);
    EXPECT_EQ(f.w.at(kEditTxPower).text, list.list[list.selected].first);
    EXPECT_EQ(f.w.focus, kEditOptionSignaling);
    // Activation with the focus left in the hidden list.
    f.w.focus = kSharedDropDown;
    f.view.activated();
    EXPECT_EQ(f.w.focus, kEditTxPower);
}

TEST(ChannelEditView, ReentryGuardStopsANestedCommit) {
    Fixture f;
    f.addChannel(2, "154.45");
    f.view.loadAll(0);
    // A message box of one commit lets another box lose the focus: that
    // second commit must not run inside the first.
    int nested = 0;
    // Only the first notification starts the nested transmit commit; later ones do nothing, so the
    // lambda cannot recurse.
    f.host.onChange = [&](const ImageChange&) {
        if (nested++ == 0) {
            f.w.type(kEditTxFrequency, "156");
            f.view.frequencyDone(kItemTxFrequency);
        }
    };
    f.w.type(kEditRxFrequency, "154.5");
    f.view.frequencyDone(kItemRxFrequency);
    EXPECT_EQ(f.stored(kItemRxFrequency), "154.50000");
    // The nested commit was dropped, so the transmit frequency never took the typed 156.
    EXPECT_NE(f.stored(kItemTxFrequency), "156.00000");
}
