/*
 * Tests the menu model built from texts. This covers the Edit popup, whose entries depend on the
 * signaling option and 2-tone support, and the menu bar, whose popups depend on an open editing
 * window and the firmware command. It also covers relabelling an existing bar in another language,
 * and the mapping from commands to help contexts and help files. TaggedTexts prefixes each ID with
 * a language tag, so every label shows both its text ID and its source. commands() flattens items
 * to IDs so whole lists compare in one expectation.
 */
#include "i18n/menu_texts.h"

#include <gtest/gtest.h>

namespace dlu {
namespace {

// Texts that show which language they come from.
class TaggedTexts : public TextSource {
  public:
    explicit TaggedTexts(std::string tag) : tag_(std::move(tag)) {}
    // For tag "de" and ID 10003001 the text is "de10003001".
    std::string text(uint32_t id) const override { return tag_ + std::to_string(id); }

  private:
    std::string tag_;
};

// Both markers lie outside the positive command IDs used here, so a flattened list can mix them
// with commands without ambiguity.
constexpr int kSep = 0;     // separator in the command lists below
constexpr int kPopup = -1;  // the 5-tone popup

std::vector<int> commands(const std::vector<MenuItem>& items) {
    std::vector<int> out;
    for (const MenuItem& item : items) {
        // Only the top level is flattened: a popup appears as kPopup, and its own items are
        // compared separately.
        if (item.kind == MenuItem::Kind::Separator)
            out.push_back(kSep);
        else if (item.kind == MenuItem::Kind::Popup)
            out.push_back(kPopup);
        else
            out.push_back(item.commandId);
    }
    return out;
}

// Depth-first search that checks each item before its children, so the first match in display
// order is returned. Null when no command item carries the ID.
const MenuItem* findCommand(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command && item.commandId == command) return &item;
        if (const MenuItem* inner = findCommand(item.items, command)) return inner;
    }
    return nullptr;
}

TEST(MenuTexts, EditPopupFollowsTheModel) {
    // Every Edit popup shares this head and tail, and only the middle depends on the model.
    const std::vector<int> head{32817, kSep, 32818, 32819, 32820, kSep};
    const std::vector<int> tail{kSep, 32847, 32842, 32870, kSep, 32821, 32822, 32869, 32866, 32849};
    // Option 2 puts 32855 where Sendral's 32839 stands. Option 3 puts the 5-tone popup in front
    // and drops 2-tone's 32865 whatever twoTone says. Any other value, 1 included, builds the same
    // middle as 0.
    const struct {
        int signaling;
        bool twoTone;
        std::vector<int> middle;
    } cases[] = {
        {0, true, {32841, 32865, 32839}},  // Sendral
        {0, false, {32841, 32839}},        // a model without 2-tone
        {2, true, {32841, 32865, 32855}},  // MDC-1200 replaces Sendral
        {2, false, {32841, 32855}},
        {3, true, {kPopup, 32841, 32839}},  // 5-tone: its popup, DTMF, Sendral, no 2-tone
        {3, false, {kPopup, 32841, 32839}},
        {1, true, {32841, 32865, 32839}},  // any other option counts as Sendral
    };
    const TaggedTexts en("en");
    for (const auto& c : cases) {
        std::vector<int> want = head;
        want.insert(want.end(), c.middle.begin(), c.middle.end());
        want.insert(want.end(), tail.begin(), tail.end());
        const std::vector<MenuItem> edit = buildEditPopup(c.signaling, c.twoTone, en);
        EXPECT_EQ(commands(edit), want) << c.signaling << "/" << c.twoTone;
    }

    const std::vector<MenuItem> fiveTone = buildEditPopup(3, true, en);
    // Index 6 is the first middle position, after the six head entries 0 to 5, which is where
    // option 3 puts its popup.
    const MenuItem& popup = fiveTone[6];
    EXPECT_EQ(popup.text, "en10028001");
    EXPECT_EQ(commands(popup.items), (std::vector<int>{32859, 32860, kSep, 32861}));
    EXPECT_EQ(popup.items[3].text, "en10028004");
    // 32849 sits in the shared tail, and its help context leads into the advanced help file rather
    // than the main one.
    EXPECT_EQ(findCommand(fiveTone, 32849)->helpContext, kAdvancedHelpContext);
}

TEST(MenuTexts, MenuBarHoldsTheEntriesOfTheSituation) {
    const TaggedTexts en("en");
    MenuOptions options;
    // Default options mean no editing window and no firmware command. That gives eight popups,
    // with neither the security nor the firmware-load command anywhere.
    std::vector<MenuItem> bar = buildMenuBar(options, en);
    ASSERT_EQ(bar.size(), 8u);
    EXPECT_EQ(bar[0].text, "en10003001");
    EXPECT_EQ(bar[7].text, "en10003042");
    EXPECT_EQ(findCommand(bar, kCmdSecurity), nullptr);
    EXPECT_EQ(findCommand(bar, kCmdLoadFirmware), nullptr);
    // Without the firmware command, the popup at position 4 lacks 32864, which appears before
    // 32840 in the second bar.
    EXPECT_EQ(commands(bar[4].items), (std::vector<int>{32809, 32853, 32854, 32840}));
    const MenuItem* saveAs = findCommand(bar, 32800);
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->text, "en10003005");
    EXPECT_EQ(saveAs->helpContext, 65795);

    options.editingWindowOpen = true;
    options.firmwareCommand = true;
    bar = buildMenuBar(options, en);
    // An open editing window adds the popup that popupPosition calls Window, making nine. It takes
    // position 7 and moves the 10003042 popup to 8.
    ASSERT_EQ(bar.size(), 9u);
    EXPECT_EQ(bar[7].text, "en10003036");
    EXPECT_EQ(commands(bar[7].items), (std::vector<int>{57650, 57651, 57652, 57649, kSep, 32782}));
    EXPECT_NE(findCommand(bar, kCmdSecurity), nullptr);
    EXPECT_EQ(commands(bar[4].items), (std::vector<int>{32809, 32853, 32854, 32864, 32840}));
    // 32856 opens the advanced help, while 32814 and 32771 have contexts 0 and -1, which map to no
    // help file.
    EXPECT_EQ(commands(bar[8].items), (std::vector<int>{32814, 32856, kSep, 32771}));
}

TEST(MenuTexts, RelabelsEveryMenuBarSize) {
    const TaggedTexts en("en"), de("de");
    for (bool windowOpen : {false, true}) {
        MenuOptions options;
        options.editingWindowOpen = windowOpen;
        options.signalingOption = 2;
        std::vector<MenuItem> bar = buildMenuBar(options, en);
        // The option changes between building and relabelling, so the Edit popup must be rebuilt
        // for the new model, not merely renamed.
        options.signalingOption = 3;  // the model changed too
        ASSERT_TRUE(relabelMenuBar(bar, options, de));
        EXPECT_EQ(bar[0].text, "de10003001");
        EXPECT_EQ(bar.back().text, "de10003042");
        EXPECT_EQ(findCommand(bar, 32797)->text, "de10003002");
        EXPECT_EQ(findCommand(bar, 32840)->text, "de10003048");
        // bar[2] is the Edit popup. After relabelling it must match a popup freshly built for
        // option 3, 5-tone popup included.
        EXPECT_EQ(commands(bar[2].items), commands(buildEditPopup(3, true, de)));
        EXPECT_EQ(findCommand(bar, 32861)->text, "de10028004");
    }

    // A maximised editing window: its window-menu item in front and three
    // buttons behind stay as they are.
    MenuOptions options;
    options.editingWindowOpen = true;
    std::vector<MenuItem> bar = buildMenuBar(options, en);
    MenuItem own;
    own.text = "child";
    // One entry in front and three behind take the bar from 9 to 13 entries, the size of a
    // maximised editing window's bar.
    bar.insert(bar.begin(), own);
    bar.insert(bar.end(), 3, own);
    ASSERT_EQ(bar.size(), 13u);
    ASSERT_TRUE(relabelMenuBar(bar, options, de));
    // The four added entries keep their text. The regular popups are relabelled one place further
    // on, so 10003042 moves from index 8 to 9.
    for (int i : {0, 10, 11, 12}) EXPECT_EQ(bar[i].text, "child") << i;
    EXPECT_EQ(bar[1].text, "de10003001");
    EXPECT_EQ(bar[8].text, "de10003036");
    EXPECT_EQ(bar[9].text, "de10003042");
    EXPECT_EQ(bar[8].items[5].text, "de10003041");

    // Twelve entries fit no known layout, so relabelling reports false. bar[1] still reads the
    // text from the earlier successful relabel.
    bar.pop_back();
    EXPECT_FALSE(relabelMenuBar(bar, options, de));
    EXPECT_EQ(bar[1].text, "de10003001");
}

TEST(MenuTexts, RelabelKeepsCommandsAfterAMissingOptionalEntry) {
    const TaggedTexts en("en"), de("de");
    MenuOptions options;  // no Load Firmware in Tools
    std::vector<MenuItem> bar = buildMenuBar(options, en);
    ASSERT_TRUE(relabelMenuBar(bar, options, de));
    // The label 10003048 stays with 32840, now at index 3 instead of 4, rather than landing on
    // whatever holds the slot it has with the firmware entry present.
    EXPECT_EQ(commands(bar[4].items), (std::vector<int>{32809, 32853, 32854, 32840}));
    EXPECT_EQ(bar[4].items[3].text, "de10003048");
}

TEST(MenuTexts, RelabelReplacesTheFirstTwentyEditPositions) {
    const TaggedTexts en("en");
    MenuOptions options;
    std::vector<MenuItem> bar = buildMenuBar(options, en);
    std::vector<MenuItem>& edit = bar[2].items;
    // An Edit popup still holding a longer placeholder list.
    edit.assign(22, MenuItem{});
    edit[20].text = "kept 20";
    edit[21].text = "kept 21";
    ASSERT_TRUE(relabelMenuBar(bar, options, en));
    const std::vector<MenuItem> fresh = buildEditPopup(0, true, en);
    ASSERT_EQ(edit.size(), fresh.size() + 2);
    EXPECT_EQ(edit[fresh.size()].text, "kept 20");
    EXPECT_EQ(edit[fresh.size() + 1].text, "kept 21");
}

TEST(MenuTexts, HelpContextOfACommand) {
    const struct {
        int command;
        int context;
        HelpFile file;
    } cases[] = {
        {32797, 65792, HelpFile::Main},      {32800, 65795, HelpFile::Main},
        {32855, 69632, HelpFile::Main},      {32859, 65840, HelpFile::Main},
        {32849, 655360, HelpFile::Advanced}, {32856, 655360, HelpFile::Advanced},
        {32814, 0, HelpFile::None},          {32771, -1, HelpFile::None},
        {32872, -1, HelpFile::None},         {32883, 65841, HelpFile::Main},
        {32794, -1, HelpFile::None},         {0, -1, HelpFile::None},
        {12345, -1, HelpFile::None},
    };
    // Contexts of 65792 and up in these cases go to the main file and 655360 to the advanced one.
    // Context 0 and -1 both mean no help file, and command 0 and an unknown 12345 both give -1.
    for (const auto& c : cases) {
        EXPECT_EQ(helpContextForCommand(c.command), c.context) << c.command;
        EXPECT_EQ(helpFileForContext(c.context), c.file) << c.command;
    }
}

TEST(MenuTexts, PopupPositions) {
    // A popup's index depends on the bar size. An 8-entry bar has no Window popup and a 9-entry
    // bar puts it before Help. In a 13-entry bar everything moves by one behind the leading child
    // entry. A size such as 10 is unknown and gives -1, and menuBarTexts returns nothing for 7.
    EXPECT_EQ(popupPosition(MenuPopup::File, 8), 0);
    EXPECT_EQ(popupPosition(MenuPopup::Window, 8), -1);
    EXPECT_EQ(popupPosition(MenuPopup::Help, 8), 7);
    EXPECT_EQ(popupPosition(MenuPopup::Help, 9), 8);
    EXPECT_EQ(popupPosition(MenuPopup::File, 13), 1);
    EXPECT_EQ(popupPosition(MenuPopup::Help, 13), 9);
    EXPECT_EQ(popupPosition(MenuPopup::File, 10), -1);
    EXPECT_EQ(menuBarTexts(13).size(), 13u);
    EXPECT_EQ(menuBarTexts(7).size(), 0u);
}

}  // namespace
}  // namespace dlu
