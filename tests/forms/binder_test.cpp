/*
 * Drives a FormBinder subclass against a FakeWindow to fix how items map to controls, pages and
 * model values. TestBinder keeps values in a map and shows them as "v" plus the number, so every
 * check can tell model text from typed text. BinderFixture registers every control of kRows, hides
 * the shared drop-down, seeds the values and calls startUp before each test. Each test sets
 * control state on the window, calls one binder operation, then checks both the model map and what
 * the window shows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "fake_window.h"
#include "forms/form_binder.h"
#include "model/radio_data.h"

namespace dlu::test {
namespace {

// Items of the test form.
enum : int {
    // Item numbers passed to the model hooks. The binder finds each item's controls through kRows,
    // and one item may own several controls, as kMode's three radio buttons do.
    kDelay = 11,    // edit + spin, page 0
    kName = 12,     // edit, page 0
    kMode = 13,     // radio buttons 2001/2002/2003, page 0
    kLevel = 21,    // edit, page 1
    kBeep = 22,     // check box, page 1
    // kAllPages keeps this slider visible and loaded whichever page is current.
    kSquelch = 23,  // slider, all pages
    // 3001 is the control that the shared drop-down list covers while it is open. openDropDown
    // hides it, and closeDropDown writes the list's text back into it.
    kPower = 24,    // drop-down item shown in 3001
};

// Two pages; the table is the order of Tab navigation.
constexpr ControlDescriptor kRows[] = {
    {kNoItem, 1000, kStatic, 0, 10001100},
    {kDelay, 1001, kEdit, 0, 0, 0, 1, 0x101},
    {kNoItem, 1002, kSpin, 0},
    {kName, 1003, kEdit, 0, 0, 0, 1, kNoHelp},
    {kMode, 2001, kRadio, 0, 0, 0, 1},
    {kMode, 2002, kRadio, 0},
    {kMode, 2003, kRadio, 0},
    {kLevel, 1011, kEdit, 1, 0, 0, 1, 0x201},
    {kBeep, 1012, kCheckBox, 1, 0, 0, 1},
    {kSquelch, 1020, kSlider, kAllPages},
    {kPower, 3001, kEdit, 0},
    {kNoItem, kCloseButton, kPushButton, kAllPages, kTextClose, 0, 1},
    {kNoItem, kHelpButton, kPushButton, kAllPages, kTextHelp, 0, 0, 0x999},
};

// A data model of plain integers: the value 0..1000 is stored as given, its
// text is "v<value>" so a test sees the model's text, not the typed one.
class TestBinder : public FormBinder {
  public:
    TestBinder() : FormBinder(data) {}
    CRadioData data;
    // Model storage keyed by item. An item missing here makes getValue fail, which
    // showReadOnlyValue turns into "Unknown data".
    std::map<int, int> values;
    // Items whose store is refused. setValue shows a stop message and returns false, and the
    // binder then reloads the stored value into the control.
    std::set<int> refused;
    // Entries handed to openDropDown for kPower. Left empty, the list keeps whatever entries it
    // already held.
    ChoiceList powerChoices;
    // Returned by validate(), so mayClose and a close request follow it.
    bool allowClose = true;
    // Counts every setValue call, refused or not, so a test can prove an operation never reached
    // the model.
    int sets = 0;

    void buildDescriptors() override { addDescriptors(kRows); }
    // kName's text is the bare number; every other item gets "v" plus the number. For example,
    // kDelay 100 shows "v100".
    bool getValue(int item, int& value, std::string& text, int, int) override {
        auto it = values.find(item);
        if (it == values.end()) return false;
        value = it->second;
        text = item == kName ? std::to_string(value) : "v" + std::to_string(value);
        return true;
    }
    bool setValue(int item, int value, const std::string&, int, int) override {
        ++sets;
        if (refused.count(item)) {
            // message is a base member. showMessage hands it to the window, where tests find
            // textId 10008001 and the window as owner.
            message.set(10008001, 10001029, kMsgIconStop);
            showMessage();
            return false;
        }
        values[item] = value;
        return true;
    }
    // Only kPower has choices. Returning 0 for any other item leaves nothing to fill.
    int getChoices(int item, ChoiceList& choices, int) override {
        if (item != kPower) return 0;
        choices = powerChoices;
        return static_cast<int>(choices.size());
    }
    // Text ids resolve to "t" plus the id, so a test can see which id a label received: 10001100
    // gives "t10001100".
    std::string getText(uint32_t id) override { return "t" + std::to_string(id); }
    bool validate() override { return allowClose; }
};

struct BinderFixture : ::testing::Test {
    FakeWindow w;
    TestBinder b;
    void SetUp() override {
        // Every control in the table exists before startUp, so labelling and loading find them
        // all.
        for (const ControlDescriptor& d : kRows) w.add(d.control);
        // The shared drop-down has no row in kRows. It starts hidden and is shown only while a
        // list is open.
        w.add(kSharedDropDown).visible = false;
        b.values = {{kDelay, 100}, {kName, 7},    {kMode, 2002}, {kLevel, 5},
                    {kBeep, 1},    {kSquelch, 3}, {kPower, 1}};
        // 0x555 is the form's default help context, used by rows that carry kNoHelp.
        b.startUp(w, 0x555);
    }
};

// Only page 0 and all-pages rows are loaded and shown, so page 1's edit stays empty and hidden.
// Button and static labels come through getText.
TEST_F(BinderFixture, StartUpLabelsAndLoadsTheFirstPage) {
    EXPECT_EQ(w.at(1000).text, "t10001100");
    EXPECT_EQ(w.at(kCloseButton).text, "t10001011");
    EXPECT_EQ(w.at(1001).text, "v100");
    EXPECT_EQ(w.at(1020).slider, 3);
    EXPECT_EQ(w.at(1011).text, "");  // page 1 not loaded
    EXPECT_FALSE(w.at(1011).visible);
    EXPECT_TRUE(w.at(1001).visible);
    EXPECT_TRUE(w.at(kCloseButton).visible);  // on every page: hiding page 1 leaves it
    EXPECT_EQ(b.currentPage(), 0);
}

// A radio control is checked only when the item's value equals its own control id: 2002 checks the
// middle button. The value 5 matches none, so reloading clears 2002.
TEST_F(BinderFixture, RadioButtonCheckedOnlyOnItsOwnControlId) {
    EXPECT_EQ(w.at(2001).check, 0);
    EXPECT_EQ(w.at(2002).check, 1);
    EXPECT_EQ(w.at(2003).check, 0);
    b.values[kMode] = 5;  // matches no button
    b.loadAll(0);
    EXPECT_EQ(w.at(2002).check, 0);
}

// Switching to page 1 loads only page 1 rows, so text typed on page 0 survives. Visibility flips
// by page, and all-pages controls stay shown.
TEST_F(BinderFixture, LoadOnPageOneLeavesPageZeroAlone) {
    w.at(1001).text = "typed";
    b.switchPage(1, 1011, 0);
    EXPECT_EQ(w.at(1011).text, "v5");
    EXPECT_EQ(w.at(1012).check, 1);
    EXPECT_EQ(w.at(1001).text, "typed");
    EXPECT_FALSE(w.at(1001).visible);
    EXPECT_TRUE(w.at(1011).visible);
    EXPECT_TRUE(w.at(kCloseButton).visible);
}

// The delta's sign is reversed: -1 moves up one step and +1 moves down. Leaving the range, or
// starting outside it, lands on the opposite end. Inside the range nothing is clamped, so 5990 up
// gives 6040.
TEST_F(BinderFixture, SpinWrapsAround) {
    struct Case {
        const char* text;
        int delta;
        int expected;
    };
    // step 50 in [50, 6000]
    const Case cases[] = {
        {"6000", -1, 50},                                       // up from the maximum
        {"50", 1, 6000},                                        // down from the minimum
        {"7000", -1, 50},                                       // up from above the range
        {"10", 1, 6000},                                        // down from below the range
        {"10", -1, 50},                                         // up from below the range
        {"7000", 1, 6000},                                      // down from above the range
        {"100", -1, 150},  {"100", 1, 50}, {"5990", -1, 6040},  // passes the maximum once; no clamp
        {"100", 0, 100},
    };
    for (const Case& c : cases) {
        w.at(1001).text = c.text;
        // The arguments are step 50, minimum 50, maximum 6000 and page 0. The current value is
        // read from the edit's text, not from the model.
        b.stepSpin(kDelay, c.delta, 50, 50, 6000, 0);
        const int want = c.expected;
        EXPECT_EQ(b.values[kDelay], want) << c.text << " delta " << c.delta;
        EXPECT_EQ(w.at(1001).text, "v" + std::to_string(want));
    }
}

// digitValue keeps only digit characters, dropping signs, points and letters, so "0.5" gives 5. It
// saturates at INT_MAX, and "" gives 0.
TEST(DigitValue, ReadsEveryDigitAndSaturates) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12a3", 123},
        {"-12", 12},
        {"154.45000", 15445000},
        {"0.5", 5},
        {"", 0},
        {"00000000000042", 42},
        {"99999999999999999999", INT_MAX},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(FormBinder::digitValue(c.text), c.value) << c.text;
}

// commitEdit reads the edit's digits (123 from "12a3"), stores them, reloads the model's text
// "v123" and ends the edit.
TEST_F(BinderFixture, CommitEditStoresDigitValueAndShowsModelText) {
    w.at(1001).text = "12a3";
    b.commitEdit(kDelay, -1, 0);
    EXPECT_EQ(b.values[kDelay], 123);
    EXPECT_EQ(w.at(1001).text, "v123");
    EXPECT_EQ(b.currentItem(), kNotEditing);
}

// A refused store shows one message owned by the window. The still-stored value 100 then goes back
// into the edit as "v100".
TEST_F(BinderFixture, RefusedEditShowsMessageAndStoredValue) {
    b.refused.insert(kDelay);
    w.at(1001).text = "300";
    b.commitEdit(kDelay, -1, 0);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].textId, 10008001u);
    EXPECT_EQ(w.messages[0].owner, &w);
    EXPECT_EQ(w.at(1001).text, "v100");
}

// Each commit checks the item's control kind. A kind mismatch or an unknown item returns before
// setValue, so sets stays 0.
TEST_F(BinderFixture, OperationsOfTheWrongKindDoNothing) {
    b.commitEdit(kBeep, -1, 0);    // a check box
    b.commitCheck(kDelay, -1, 0);  // an edit box
    b.stepSpin(kMode, -1, 1, 0, 9, 0);
    b.commitSlider(kDelay, 0);
    b.commitEdit(999, -1, 0);  // unknown item
    EXPECT_EQ(b.sets, 0);
}

// Page 1 is shown first so the check box is loaded. stepSlider also reverses the sign: -1 raises 8
// to 9, and +1 brings the slider back to 8.
TEST_F(BinderFixture, CheckAndSliderCommitThroughTheModel) {
    b.switchPage(1, 1011, 0);
    w.at(1012).check = 0;
    b.commitCheck(kBeep, -1, 0);
    EXPECT_EQ(b.values[kBeep], 0);
    w.at(1020).slider = 8;
    b.commitSlider(kSquelch, 0);
    EXPECT_EQ(b.values[kSquelch], 8);
    b.stepSlider(kSquelch, -1, 0);
    EXPECT_EQ(b.values[kSquelch], 9);
    b.stepSlider(kSquelch, 1, 0);
    EXPECT_EQ(w.at(1020).slider, 8);
}

// A focus stop is a row whose seventh field is 1: 1001, 1003, 2001, 1011, 1012 and Close. The
// spin, the other two radio buttons, the slider, 3001 and Help never take focus. The cases fix
// which pages each direction passes over.
TEST_F(BinderFixture, MoveFocusAcrossPages) {
    struct Case {
        int fromItem;
        bool backwards;
        int expectedFocus;  // 0: focus unchanged
    };
    const Case cases[] = {
        {kDelay, false, 1003},        {kName, false, 2001},
        {kMode, false, kCloseButton},  // skips page 1, lands on the all-pages button
        {kDelay, true, kCloseButton},  // wraps to the end
        {kName, true, 1001},          {kMode, true, 1003},
        {kLevel, false, 1012},        {kLevel, true, 2001},  // Shift+Tab may land on another page
    };
    for (const Case& c : cases) {
        w.focus = 0;
        b.moveFocus(c.fromItem, c.backwards);
        EXPECT_EQ(w.focus, c.expectedFocus) << c.fromItem << (c.backwards ? " back" : " fwd");
    }
    EXPECT_TRUE(w.at(kCloseButton).defaultButton);
}

// The only other stop is on page 1, which Tab from kDelay skips, so focus stays on 1001.
TEST(MoveFocus, OnlyStopOfItsPageStays) {
    constexpr ControlDescriptor rows[] = {
        {kDelay, 1001, kEdit, 0, 0, 0, 1},
        {kLevel, 1011, kEdit, 1, 0, 0, 1},
    };
    // r must hold the rows before startUp, since buildDescriptors reads it.
    struct Only : TestBinder {
        std::span<const ControlDescriptor> r;
        void buildDescriptors() override { addDescriptors(r); }
    } b;
    b.r = rows;
    FakeWindow w;
    w.add(1001);
    w.add(1011);
    b.startUp(w, 0);
    w.focus = 1001;
    b.moveFocus(kDelay, false);
    EXPECT_EQ(w.focus, 1001);
}

// focusFirstOnPage picks the first stop of the page in table order. Once setFocusStop clears
// kDelay, page 0 starts at 1003. An unknown item makes setFocusStop return false.
TEST_F(BinderFixture, FocusFirstAndActivate) {
    b.focusFirstOnPage(1);
    EXPECT_EQ(w.focus, 1011);
    b.setFocusStop(kDelay, false);
    b.focusFirstOnPage(0);
    EXPECT_EQ(w.focus, 1003);
    EXPECT_FALSE(b.setFocusStop(999, true));
}

// openDropDown fills the list from getChoices with getText labels and selects the entry whose text
// equals the model text ("v1" matches none). It then hides 3001 and focuses the list. A commit
// stores the selected entry's value, or with no selection the typed text with its sign, so "-42"
// gives -42, unlike digitValue.
TEST_F(BinderFixture, DropDownFillsSelectsCommitsAndCloses) {
    b.powerChoices = {{0, 10001050}, {1, 10001051}};
    b.openDropDown(kPower, kSharedDropDown, 3001, 0);
    FakeControl& list = w.at(kSharedDropDown);
    ASSERT_EQ(list.list.size(), 2u);
    EXPECT_EQ(list.list[1].first, "t10001051");
    EXPECT_EQ(list.selected, -1);  // model text "v1" is no entry
    EXPECT_TRUE(list.visible);
    EXPECT_FALSE(w.at(3001).visible);
    EXPECT_EQ(w.focus, kSharedDropDown);
    EXPECT_EQ(b.currentItem(), kPower);

    list.selected = 0;
    b.commitDropDown(kPower, kSharedDropDown, -1, 0);
    EXPECT_EQ(b.values[kPower], 0);

    list.selected = -1;
    list.text = "-42";
    b.commitDropDown(kPower, kSharedDropDown, -1, 0);
    EXPECT_EQ(b.values[kPower], -42);

    // Closing returns the item, shows 3001 again with the list's text and ends the edit. A second
    // close finds nothing open and returns kNoItem.
    EXPECT_EQ(b.closeDropDown(kSharedDropDown, true), kPower);
    EXPECT_EQ(w.at(3001).text, "-42");
    EXPECT_FALSE(list.visible);
    EXPECT_TRUE(w.at(3001).visible);
    EXPECT_EQ(b.lastItem(), kPower);
    EXPECT_EQ(b.currentItem(), kNotEditing);
    EXPECT_EQ(b.closeDropDown(kSharedDropDown, true), kNoItem);  // already closed
}

// With no choices the old entries stay, and selection still matches by text, so "v1" selects index
// 1.
TEST_F(BinderFixture, DropDownWithNoChoicesKeepsItsEntries) {
    FakeControl& list = w.at(kSharedDropDown);
    list.list = {{"v0", 0}, {"v1", 1}};
    b.powerChoices.clear();
    b.openDropDown(kPower, kSharedDropDown, 3001, 0);
    EXPECT_EQ(list.list.size(), 2u);
    EXPECT_EQ(list.selected, 1);  // selected by the model's text "v1"
}

// With tabFlag set, tabAfterClose moves focus on from kPower to the Close button and clears the
// flag.
TEST_F(BinderFixture, TabAfterDropDownMovesOn) {
    b.openDropDown(kPower, kSharedDropDown, 3001, 0);
    b.tabFlag = true;
    int item = b.closeDropDown(kSharedDropDown, false);
    b.tabAfterClose(item, false);
    EXPECT_EQ(w.focus, kCloseButton);
    EXPECT_FALSE(b.tabFlag);
}

// While validate refuses, preTranslate consumes the close request and focus stays on the edit the
// user was in.
TEST_F(BinderFixture, ValidateRefusingKeepsTheWindowOpen) {
    w.focus = 1003;
    b.allowClose = false;
    WindowMessage close{WindowMessage::Private};
    close.key = kMsgCloseRequest;
    EXPECT_TRUE(b.preTranslate(close));
    EXPECT_FALSE(b.mayClose());
    EXPECT_EQ(w.focus, 1003);
    b.allowClose = true;
    EXPECT_TRUE(b.mayClose());
}

// helpIdFor reads the control's row: its own context, or the startUp default 0x555 when the row
// has kNoHelp.
TEST_F(BinderFixture, HelpContexts) {
    EXPECT_EQ(b.helpIdFor(1001), 0x101);
    EXPECT_EQ(b.helpIdFor(1003), 0x555);  // kNoHelp: the form's default
    EXPECT_EQ(b.helpIdFor(kHelpButton), 0x999);
}

TEST_F(BinderFixture, ReadOnlyValueOfUnknownItem) {
    b.showReadOnlyValue(kDelay, 1000, 0);
    EXPECT_EQ(w.at(1000).text, "v100");
    b.showReadOnlyValue(999, 1000, 0);
    EXPECT_EQ(w.at(1000).text, "Unknown data");
}

// commitFocused commits whichever edit holds focus.
TEST_F(BinderFixture, BulkCloseCommitsTheFocusedEdit) {
    w.focus = 1001;
    w.at(1001).text = "250";
    b.commitFocused(0);
    EXPECT_EQ(b.values[kDelay], 250);
}

// Without startUp there is no window. Every operation returns without calling setValue, and
// mayClose still allows closing.
TEST(FormBinderWithoutWindow, EveryOperationReturnsAtOnce) {
    TestBinder b;
    b.values[kDelay] = 1;
    b.loadAll(0);
    b.commitEdit(kDelay, -1, 0);
    b.stepSpin(kDelay, -1, 1, 0, 9, 0);
    b.openDropDown(kPower, kSharedDropDown, 3001, 0);
    b.switchPage(1, 1011, 0);
    b.moveFocus(kDelay, false);
    b.commitFocused(0);
    b.loadGrid(5000, 0);
    EXPECT_EQ(b.sets, 0);
    EXPECT_TRUE(b.mayClose());
}

// ---- The default hooks, through CRadioData's item tables. ----

class IdentityBinder : public FormBinder {
  public:
    // No value hooks are overridden, so every commit below goes through the base's defaults.
    explicit IdentityBinder(CRadioData& d) : FormBinder(d) {}
    void buildDescriptors() override {
        addDescriptor({kItemHighPower, 1101, kCheckBox, kAllPages, 0, 0, 1});
        addDescriptor({kItemSignalingOption, 1102, kEdit, kAllPages, 0, 0, 1});
        addDescriptor({kItemBandCode, 1103, kEdit, kAllPages, 0, 0, 1});
    }
};

// The signalling option offers three entries, and selecting index 2 stores 3. The band code edit
// parses "1x2" as 12 and shows the model's "12".
TEST(FormBinderDefaults, CheckBoxAndDropDownGoThroughItemTables) {
    CRadioData data;
    IdentityBinder b(data);
    FakeWindow w;
    w.add(1101);
    w.add(1102);
    w.add(1103);
    w.add(kSharedDropDown).visible = false;
    b.startUp(w, 0);
    w.at(1101).check = 1;
    b.commitCheck(kItemHighPower, -1, 0);
    EXPECT_TRUE(data.highPower());

    b.openDropDown(kItemSignalingOption, kSharedDropDown, 1102, 0);
    FakeControl& list = w.at(kSharedDropDown);
    ASSERT_EQ(list.list.size(), 3u);
    list.selected = 2;
    b.commitDropDown(kItemSignalingOption, kSharedDropDown, -1, 0);
    EXPECT_EQ(data.signalingOption(), 3);

    w.at(1103).text = "1x2";  // typed text goes through the item's own parse
    b.commitEdit(kItemBandCode, -1, 0);
    EXPECT_EQ(data.bandCode(), 12);
    EXPECT_EQ(w.at(1103).text, "12");
}

// While an ImageReplacement lives, commitFocused stores nothing and shows no message. After it
// ends, the same commit stores 9.
TEST(FormBinderDefaults, WhileTheImageIsReplacedCommitsChangeNothingAndReportNothing) {
    CRadioData data;
    IdentityBinder b(data);
    FakeWindow w;
    w.add(1101);
    w.add(1102);
    w.add(1103);
    b.startUp(w, 0);
    int before = data.bandCode();
    {
        // The inner scope bounds the replacement, and its end lets refusesEdits go false again.
        ImageReplacement replacing(data);
        w.focus = 1103;
        w.at(1103).text = "9";
        b.commitFocused(0);
        EXPECT_TRUE(w.messages.empty());
    }
    EXPECT_EQ(data.bandCode(), before);
    EXPECT_FALSE(data.refusesEdits());
    // Close All Windows replaces nothing: the focused edit is kept.
    w.at(1103).text = "9";
    b.commitFocused(0);
    EXPECT_EQ(data.bandCode(), 9);
}

}  // namespace
}  // namespace dlu::test

namespace dlu::test {
namespace {

// A radio click stores the clicked control's id as the value and unchecks the previously checked
// button.
TEST_F(BinderFixture, RadioClickStoresItsControlId) {
    w.at(2003).check = 1;
    b.commitRadio(kMode, 2003, 0);
    EXPECT_EQ(b.values[kMode], 2003);
    EXPECT_EQ(w.at(2002).check, 0);
    EXPECT_EQ(w.at(2003).check, 1);
}

// The first entry is the "off" text id through getText, with value 0xFFFF. Then come 205 tone
// entries, each pairing display text with a value, such as "67.0" with 670.
TEST_F(BinderFixture, ToneListHoldsOffAndEveryToneWithItsWord) {
    b.fillToneList(kSharedDropDown);
    const auto& list = w.at(kSharedDropDown).list;
    ASSERT_EQ(list.size(), 1u + 205u);
    EXPECT_EQ(list[0], (std::pair<std::string, int>{"t10001010", 0xFFFF}));
    EXPECT_EQ(list[1].first, "67.0");
    EXPECT_EQ(list[1].second, 670);
    EXPECT_EQ(list[40].first, "D023N");
    EXPECT_EQ(list[40].second, 0x2813);
}

}  // namespace
}  // namespace dlu::test

namespace dlu::test {
namespace {

// closeDropDown hides the list even after another commit has ended the edit, and then reports
// kNoItem.
TEST_F(BinderFixture, ListClosesEvenWhenAnotherCommitEndedTheEdit) {
    b.openDropDown(kPower, kSharedDropDown, 3001, 0);
    b.commitEdit(kDelay, -1, 0);  // current item is now "not editing"
    EXPECT_EQ(b.closeDropDown(kSharedDropDown, true), kNoItem);
    EXPECT_FALSE(w.at(kSharedDropDown).visible);
}

}  // namespace
}  // namespace dlu::test
