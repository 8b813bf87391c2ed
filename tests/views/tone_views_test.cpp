// The tone signaling windows' own rules, on a window of plain maps: the 5-tone
// system selector and the states it drives, the encode window's auto reset
// and frame rules, the maker tone spin, and the 2-tone tone usage.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "forms/fake_window.h"
#include "model/five_tone_items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "model/two_tone_items.h"
#include "views/signaling/five_tone_encode_view.h"
#include "views/signaling/five_tone_system_view.h"
#include "views/signaling/torvane_tone_view.h"
#include "views/signaling/two_tone_view.h"

namespace dlu {
namespace {

// Tests for the tone signaling windows, run against a fake window and host. t renders a text id as
// "<id>", which is how the tests expect an id without a translation to appear. imageWith builds
// the radio image a test runs on. Open creates a form binder over that image, adds every control
// it describes to a fake window, and starts it up; type and choose then drive edits the way a user
// would. Each TEST checks one window's rules through the window's controls, the host's records and
// the bytes in the image.
std::string t(uint32_t id) {
    return "<" + std::to_string(id) + ">";
}

// Uses the first catalogue model that fits the option: for option 3 it must support 5-tone,
// otherwise any model whose radioType is not 2. If no row fits, an empty image is returned.
CRadioData imageWith(int option) {
    CRadioData data;
    for (int row = 0; row < modelCount(); ++row) {
        const ModelEntry& m = modelEntry(row);
        if (option == 3 && !capabilitiesFor(m.radioType).fiveTone) continue;
        if (option != 3 && m.radioType == 2) continue;
        EXPECT_TRUE(data.newImage(m.identity(option), 1, false));
        return data;
    }
    return data;
}

// A started window of the form, every control present.
struct Open {
    // The binder has to build its descriptors before addControlsOf can copy its controls into the
    // window, and startUp needs those controls to load values into.
    explicit Open(const FormDefinition& definition, int option) : data(imageWith(option)) {
        binder = makeFormBinder(data, definition);
        binder->setHost(&host, 1);
        binder->buildDescriptors();
        addControlsOf(w, *binder);
        binder->startUp(w, definition.help);
    }
    // Puts the text in the control first, because editDone reads the value from the window.
    void type(int item, int control, const std::string& text) {
        w.at(control).text = text;
        binder->editDone(item);
    }
    // Picks a value in the shared list a display field opens.
    void choose(int item, int control, int value) {
        binder->openDropDown(item, kSharedDropDown, control, 0);
        const auto& list = w.at(kSharedDropDown).list;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].second == value) w.at(kSharedDropDown).selected = static_cast<int>(i);
        binder->sharedListChosen(kSharedDropDown);
    }
    CRadioData data;
    test::FakeWindow w;
    test::FakeHost host;
    std::unique_ptr<FormBinder> binder;
};

TEST(SystemParameterWindow, SelectorChoosesTheSystemEveryItemEdits) {
    Open f(kFiveToneSystemForm, 3);
    // The caption names system 0 with id 10033002. Choosing system 5 below changes it to 10033002
    // + 5 = 10033007.
    EXPECT_EQ(f.w.caption, t(10028002) + " - [" + t(10033002) + "]");
    f.choose(kItemCurrentSystem, 1442, 5);
    EXPECT_EQ(f.data.currentFiveToneSystem, 5);
    EXPECT_EQ(f.w.caption, t(10028002) + " - [" + t(10033007) + "]");
    EXPECT_EQ(f.w.at(1442).text, t(10028130));
    EXPECT_GE(f.host.changes.size(), 1u);  // the encode window is told

    // Each system keeps a 16-byte record from offset 5472, so system 5's tone period is at 5472 +
    // 80.
    f.type(kItemTonePeriod, 1234, "99");
    EXPECT_EQ(f.data.readByte(5472 + 16 * 5), 99);
    // Choosing a standard rewrites the period fields, so 1234 now shows the standard's 33 instead
    // of the 99 typed above.
    f.choose(kItemFiveToneStandard, 1432, 4);
    EXPECT_EQ(f.w.at(1234).text, "33");
    EXPECT_EQ(f.w.at(1240).text, "45");
    EXPECT_EQ(f.w.at(1250).text, "99");
}

TEST(SystemParameterWindow, GroupToneOffAndTheSpecialReleaseCodeDisableTheirSwitches) {
    Open f(kFiveToneSystemForm, 3);
    // A group tone of 15 turns all eight receive-group switches off, and any other value, such as
    // 3, turns them back on.
    f.choose(kItemGroupTone, 1247, 15);
    for (int n = 0; n < 8; ++n) EXPECT_FALSE(f.w.at(kReceiveGroupCheck + n).enabled) << n;
    f.choose(kItemGroupTone, 1247, 3);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(f.w.at(kReceiveGroupCheck + n).enabled) << n;

    // Release code 48 disables the monitor-off switch.
    f.choose(kItemPttReleaseCode, 1237, 48);
    EXPECT_FALSE(f.w.at(kReleaseMonitorOffCheck).enabled);
    f.choose(kItemPttReleaseCode, 1237, 2);
    EXPECT_TRUE(f.w.at(kReleaseMonitorOffCheck).enabled);
}

TEST(SystemParameterWindow, KeyTableSkipsTheEmptyEncodeCells) {
    Open f(kFiveToneSystemForm, 3);
    auto& s = static_cast<CSysParameterView&>(*f.binder);
    int row = 2, col = 2;
    // Moving forward from (2,2) lands on (3,2), and moving backward from there returns to (2,2).
    ASSERT_TRUE(s.nextCell(kKeyEncodeGrid, row, col, kCellForward, true, true));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);
    ASSERT_TRUE(s.nextCell(kKeyEncodeGrid, row, col, kCellBackward, true, true));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    // Rows 3..5 offer key mode 2 in the list.
    auto& g = static_cast<test::FakeGrid&>(*f.w.grid(kKeyEncodeGrid));
    // A cell in column 1 of row 4 opens its editor in column 2, and the list offers three key
    // modes there.
    g.setCurrent(4, 1);
    f.binder->openCellEditor(kKeyEncodeGrid, 0);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(f.w.at(kSharedDropDown).list.size(), 3u);
}

TEST(EncodeWindow, AutoResetSwitchesFollowTheTimer) {
    Open f(kFiveToneEncodeForm, 3);
    auto enabled = [&] {
        return f.w.at(1996).enabled && f.w.at(1360).enabled && f.w.at(1998).enabled;
    };
    // The auto reset controls are on page 1, so that page is shown before typing.
    f.binder->switchPage(1, kEncodeTabs, 0);
    // A timer of 0 is shown as text 10001014 and disables all three reset switches. A non-zero
    // value such as 12 enables them again.
    f.type(kItemAutoResetTimer, 1994, "0");
    EXPECT_EQ(f.w.at(1994).text, t(10001014));
    EXPECT_FALSE(f.w.at(1996).enabled || f.w.at(1360).enabled || f.w.at(1998).enabled);
    f.type(kItemAutoResetTimer, 1994, "12");
    EXPECT_TRUE(enabled());

    f.binder->buttonClicked(kMoreButton);
    EXPECT_EQ(f.host.opened, (std::vector<int>{kCmdDecodeCodeConfig}));
}

TEST(EncodeWindow, FrameCellsWaitForTheFrameBefore) {
    Open f(kFiveToneEncodeForm, 3);
    test::FakeGrid& g = static_cast<test::FakeGrid&>(*f.w.grid(kEncodeCodeGrid));
    // With frame 1 of code 1 empty, the frame 2 cell opens no editor, while frame 1 still does.
    f.data.enterItemText(kItemEncodeFrame1, "", 0);
    g.setCurrent(1, 2);  // frame 2 of code 1
    f.binder->openCellEditor(kEncodeCodeGrid, 0);
    EXPECT_EQ(f.binder->cellEditor(), 0);
    g.setCurrent(1, 1);
    f.binder->openCellEditor(kEncodeCodeGrid, 0);
    EXPECT_EQ(f.binder->cellEditor(), kCellEditor);

    // The indicator follows the current column: frame 2 and its flag.
    auto& view = static_cast<C5ToneEncodeView&>(*f.binder);
    // Column 2 and column 5 both indicate frame 2, column 3 indicates frame 3, and column 7
    // indicates no frame (0).
    for (auto [col, frame] : {std::pair{2, 2}, {5, 2}, {3, 3}, {7, 0}}) {
        g.setCurrent(1, col);
        view.currentCellMoved(kEncodeCodeGrid);
        EXPECT_EQ(view.indicatedFrame(), frame) << col;
    }
}

TEST(DecodeConfigurationWindow, DecodeNumberChoosesTheCode) {
    Open f(kDecodeCodeConfigForm, 3);
    // Typing 9 is clamped to 8, the highest decode number.
    f.type(kItemDecodeNumber, 1583, "9");
    EXPECT_EQ(f.w.at(1583).text, "8");
    // Code 8 is record 7 of the 24-byte records starting at 6672. Its first frame starts at offset
    // 2 and stores the letter upper-cased.
    f.type(kItemDecodeFrame1, 1588, "12m");
    EXPECT_EQ(f.data.readByte(6672 + 24 * 7 + 2), 'M');
    // Emptying frame 1 disables control 2046.
    f.type(kItemDecodeFrame1, 1588, "");
    EXPECT_FALSE(f.w.at(2046).enabled);
    f.binder->spinClicked(kItemDecodeNumber, -1);  // up from 8 wraps to 1
    EXPECT_EQ(f.w.at(1583).text, "1");
}

TEST(MakerToneWindow, SpinWrapsAtTheEnds) {
    Open f(kTorvaneToneForm, 3);
    // The maker tone spin cycles between 300 and 3000, so stepping up from 3000 gives 300 and
    // stepping back down gives 3000.
    f.type(kItemMakerTone, 1247, "3000");
    f.binder->spinClicked(kItemMakerTone, -1);  // up
    EXPECT_EQ(f.w.at(1247).text, "300");
    f.binder->spinClicked(kItemMakerTone, 1);  // down
    EXPECT_EQ(f.w.at(1247).text, "3000");
    EXPECT_EQ(f.w.at(1275).text, "1792");  // digit E
}

// The tone names and combinations as a language file would give them.
class Letters : public TextSource {
  public:
    // Ids that are not in the table fall back to t, so every other text still reads "<id>".
    std::string text(uint32_t id) const override {
        static const std::map<uint32_t, std::string> names = {
            {10025019, "A"}, {10025020, "B"}, {10025021, "C"}, {10025022, "D"},
            {10035029, "A"}, {10035030, "B"}, {10035031, "A-B"}, {10035032, "C-D"}};
        auto it = names.find(id);
        return it == names.end() ? t(id) : it->second;
    }
};

TEST(TwoToneWindow, OnlyTheTonesTheCodesUseAreEditable) {
    Letters letters;
    // The inner scope destroys the window before the text source is cleared, so the view never
    // keeps using a source that has been reset.
    setTextSource(&letters);
    {
        Open f(kTwoToneForm, 0);
        // Group 0's decode codes are one byte each starting at 5264. Value 2 shows "A-B" and value
        // 16 means off.
        const int g = 0, at = 5264;
        f.data.writeByte(at, 2);      // code 1: A-B
        f.data.writeByte(at + 1, 16); // code 2: off
        // Showing page 2 loads the group's values, so only tones A and B, the ones code 1 uses,
        // are enabled.
        f.binder->switchPage(2, kTwoToneTabs, 0);
        const int* edits = kGroupToneEdits[g];
        EXPECT_TRUE(f.w.at(edits[0]).enabled);
        EXPECT_TRUE(f.w.at(edits[1]).enabled);
        EXPECT_FALSE(f.w.at(edits[2]).enabled);
        EXPECT_FALSE(f.w.at(edits[3]).enabled);

        // Code 2 off: its other cells are not edited.
        auto& view = static_cast<C2ToneView&>(*f.binder);
        // While code 2 is off, its column 1 cell stays closed and only column 0 can be edited.
        EXPECT_FALSE(view.cellOpen(kTwoToneDecodeGrids[g], transpondItem(g), 1));
        EXPECT_TRUE(view.cellOpen(kTwoToneDecodeGrids[g], transpondItem(g), 0));
        f.data.writeByte(at + 1, 3);  // code 2: C-D
        // loadAll rereads the image, so code 2 = C-D now enables all four tones and opens its
        // column 1 cell.
        f.binder->loadAll(0);
        for (int tone = 0; tone < 4; ++tone) EXPECT_TRUE(f.w.at(edits[tone]).enabled) << tone;
        EXPECT_TRUE(view.cellOpen(kTwoToneDecodeGrids[g], transpondItem(g), 1));

        // Encode mode 1: tone B is not edited.
        f.data.writeByte(5258, 1);
        EXPECT_FALSE(view.cellOpen(kTwoToneEncodeGrid, kItemEncodeToneB, 0));
        EXPECT_TRUE(view.cellOpen(kTwoToneEncodeGrid, kItemEncodeToneA, 0));
    }
    setTextSource(nullptr);
}

TEST(TwoToneWindow, CombinationTextUsesToneByItsFirstOrLastCharacter) {
    EXPECT_TRUE(combinationUsesTone("A-B", "A"));
    EXPECT_TRUE(combinationUsesTone("A-B", "B"));
    EXPECT_FALSE(combinationUsesTone("A-B", "C"));
    // Only the first or last character counts, so a middle "B" does not match, and an empty
    // combination matches nothing.
    EXPECT_FALSE(combinationUsesTone("ABC", "B"));
    EXPECT_FALSE(combinationUsesTone("", "A"));
}

}  // namespace
}  // namespace dlu
