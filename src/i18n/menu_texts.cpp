/*
 * Holds the menu bar and each popup as constant lists of command, text ID and help context, and
 * turns them into MenuItem trees with texts from a TextSource. buildMenuBar makes a fresh bar from
 * MenuOptions and builds the Edit popup separately, because its layout depends on the model's
 * signaling. relabelMenuBar walks an existing bar by position: kPositions finds each popup for the
 * bar's item count, and presentElements drops the situational entries so list positions line up
 * with the menu. helpContextForCommand and helpFileForContext map a command to its help file.
 */
#include "i18n/menu_texts.h"

#include <algorithm>
#include <array>

namespace dlu {

namespace {
// A separator is marked by text ID kMenuSeparatorText. kAlone has command 0 and text 0, which
// relabel skips, so that position keeps whatever it had.
constexpr MenuTextElement kSep{0, kMenuSeparatorText, kNoHelpContext};
constexpr MenuTextElement kAlone{0, kMenuLeaveAlone, kNoHelpContext};

// Popup captions carry command 0 and help context -1; only their text ID is used.
constexpr MenuTextElement kFile{0, 10003001, -1};
constexpr MenuTextElement kModel{0, 10003011, -1};
constexpr MenuTextElement kEdit{0, 10003013, -1};
constexpr MenuTextElement kProgram{0, 10003022, -1};
constexpr MenuTextElement kTools{0, 10003027, -1};
constexpr MenuTextElement kSetup{0, 10003029, -1};
constexpr MenuTextElement kView{0, 10003032, -1};
constexpr MenuTextElement kWindow{0, 10003036, -1};
constexpr MenuTextElement kHelp{0, 10003042, -1};

constexpr MenuTextElement kBar8[] = {kFile, kModel, kEdit, kProgram, kTools, kSetup, kView, kHelp};
constexpr MenuTextElement kBar9[] = {kFile,  kModel, kEdit,   kProgram, kTools,
                                     kSetup, kView,  kWindow, kHelp};
// A maximised editing window puts its window-menu item in front and its three
// caption buttons at the end; those belong to the window, not to us.
constexpr MenuTextElement kBar13[] = {kAlone, kFile,   kModel, kEdit,  kProgram, kTools, kSetup,
                                      kView,  kWindow, kHelp,  kAlone, kAlone,   kAlone};

constexpr MenuTextElement kFileItems[] = {
    {32797, 10003002, 65792},
    {32798, 10003003, 65793},
    {32799, 10003004, 65794},
    {32800, 10003005, 65795},
    kSep,
    {32881, 10003062, 65832},
    {32882, 10003063, 65833},
    kSep,
    {32801, 10003006, 65796},
    {32802, 10003007, 65797},
    kSep,
    {32803, 10003010, 65798},
};
constexpr MenuTextElement kModelItems[] = {{32804, 10003012, 65799}};

// Channel Information .. Advanced Settings.
constexpr MenuTextElement kChannelInformation{kCmdChannelInfo, 10003014, 65802};
constexpr MenuTextElement kOptionalFeatures{32818, 10003015, 65803};
constexpr MenuTextElement kKeyAssignment{32819, 10003016, 65804};
constexpr MenuTextElement kScanInformation{kCmdScanInformation, 10003017, 65805};
constexpr MenuTextElement kFiveToneSystem{32859, 10028002, 65840};
constexpr MenuTextElement kFiveToneEncode{32860, 10028003, 65842};
constexpr MenuTextElement kTorvaneTone{32861, 10028004, 65843};
constexpr MenuTextElement kDtmf{32841, 10003018, 65806};
constexpr MenuTextElement kMdc1200{32855, 10003053, 69632};
constexpr MenuTextElement kSendral{32839, 10003019, 65807};
constexpr MenuTextElement kSpecialAlertTone{32847, 10003050, 65808};
constexpr MenuTextElement kEmergency{32842, 10003049, 65809};
constexpr MenuTextElement kTestFrequency{kCmdTestFrequency, 10003020, 65810};
constexpr MenuTextElement kEmbeddedMessage{32822, 10003021, 65811};
constexpr MenuTextElement kTwoTone{32865, 10003057, 65827};
constexpr MenuTextElement kExtendedFunction{32866, 10003058, 65828};
constexpr MenuTextElement kMessageWithPassword{32869, 10003059, 65829};
constexpr MenuTextElement kOperatorTone{32870, 10003060, 65830};
constexpr MenuTextElement kAdvancedSettings{32849, 10003052, kAdvancedHelpContext};
constexpr int32_t kFiveToneCaption = 10028001;

constexpr MenuTextElement kEditItems[] = {
    kChannelInformation, kOptionalFeatures,    kKeyAssignment, kScanInformation,  kFiveToneSystem,
    kFiveToneEncode,     kTorvaneTone,         kDtmf,          kMdc1200,          kSendral,
    kSpecialAlertTone,   kEmergency,           kTestFrequency, kEmbeddedMessage,  kTwoTone,
    kExtendedFunction,   kMessageWithPassword, kOperatorTone,  kAdvancedSettings,
};
constexpr MenuTextElement kProgramItems[] = {
    {32805, 10003023, 65812}, {32806, 10003024, 65813}, {32807, 10003025, 65814},
    {32872, 10003061, -1},    {32808, 10003026, -1},
};
constexpr MenuTextElement kToolsItems[] = {
    {32809, 10003028, 65815},         {32853, 10003054, 65826}, {32854, 10003055, -1},
    {kCmdLoadFirmware, 10003056, -1}, {32840, 10003048, -1},
};
constexpr MenuTextElement kSetupItems[] = {
    {32810, 10003030, 65816}, {32835, 10003031, 65817}, {kCmdSecurity, 10003064, 65841}};
constexpr MenuTextElement kViewItems[] = {
    {kCmdTreeView, 10003033, 65818}, kSep, {59392, 10003034, 65819}, {59393, 10003035, 65820}};
constexpr MenuTextElement kWindowItems[] = {
    {57650, 10003037, 65821},
    {57651, 10003038, 65822},
    {57652, 10003039, 65823},
    {57649, 10003040, 65824},
    kSep,
    {32782, 10003041, 65825},
};
constexpr MenuTextElement kHelpItems[] = {
    {32814, 10003043, 0}, {32856, 10029026, kAdvancedHelpContext}, kSep, {32771, 10003044, -1}};

// Indexed by MenuPopup's value, so the order here must follow the enum, from File at 0 through
// Help at 8.
constexpr std::array<std::span<const MenuTextElement>, kMenuPopupCount> kPopups = {
    kFileItems,  kModelItems, kEditItems,   kProgramItems, kToolsItems,
    kSetupItems, kViewItems,  kWindowItems, kHelpItems,
};
// Same order as kPopups; buildMenuBar takes each popup's caption from here.
constexpr MenuTextElement kBarCaptions[kMenuPopupCount] = {
    kFile, kModel, kEdit, kProgram, kTools, kSetup, kView, kWindow, kHelp};

// Position of each popup for 8, 9 and 13 top-level items.
constexpr int kPositions[3][kMenuPopupCount] = {
    {0, 1, 2, 3, 4, 5, 6, -1, 7},
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
};

// relabelMenuBar removes at most this many leading Edit entries. buildEditPopup itself yields 19
// entries under 5-tone or with 2-tone, and 18 otherwise.
constexpr int kEditPositionsReplaced = 20;

// A separator comes back as Kind::Separator with no command or help context. Otherwise the
// element's fields are copied, and the text is looked up only for a positive text ID. The kind
// stays Command, so callers set Popup themselves.
MenuItem itemFor(const MenuTextElement& e, const TextSource& source) {
    MenuItem item;
    if (e.textId == kMenuSeparatorText) {
        item.kind = MenuItem::Kind::Separator;
        item.textId = kMenuSeparatorText;
        return item;
    }
    item.commandId = e.commandId;
    item.textId = e.textId;
    item.helpContext = e.helpContext;
    if (e.textId > 0) item.text = source.text(static_cast<uint32_t>(e.textId));
    return item;
}

// itemFor returns before touching the source for a separator, so the program-wide texts() are
// never read here.
MenuItem separator() {
    return itemFor(kSep, texts());
}

// The popup's entries that are present under the options, in menu order.
std::vector<MenuTextElement> presentElements(MenuPopup popup, const MenuOptions& options) {
    std::vector<MenuTextElement> out;
    // Only Security (with an editing window open) and Load Firmware (with the firmware option) can
    // drop out; every other element is kept. For example, Setup has two entries without an editing
    // window and three with one.
    for (const MenuTextElement& e : kPopups[static_cast<int>(popup)]) {
        if (e.commandId == kCmdSecurity && !options.editingWindowOpen) continue;
        if (e.commandId == kCmdLoadFirmware && !options.firmwareCommand) continue;
        out.push_back(e);
    }
    return out;
}

void relabel(MenuItem& item, const MenuTextElement& e, const TextSource& source) {
    // Separators (command 0, text -1) and left-alone positions (command 0, text 0) keep everything
    // they had. Any other element's command, text ID and help context are taken, with the text
    // emptied when the element has no positive text ID.
    if (e.commandId <= 0 && e.textId <= 0) return;
    item.commandId = e.commandId;
    item.textId = e.textId;
    item.helpContext = e.helpContext;
    item.text = e.textId > 0 ? source.text(static_cast<uint32_t>(e.textId)) : std::string();
}

int countIndex(int topLevelCount) {
    // Row of kPositions for a bar of that many items; these are the same three counts that
    // menuBarTexts accepts.
    switch (topLevelCount) {
        case 8:
            return 0;
        case 9:
            return 1;
        case 13:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

std::span<const MenuTextElement> menuBarTexts(int topLevelCount) {
    switch (topLevelCount) {
        case 8:
            return kBar8;
        case 9:
            return kBar9;
        case 13:
            return kBar13;
        default:
            return {};
    }
}

std::span<const MenuTextElement> popupTexts(MenuPopup popup) {
    return kPopups[static_cast<int>(popup)];
}

// Example: Help is at 7 in an 8-item bar, 8 in a 9-item bar and 9 in a 13-item bar, behind the
// maximised window's leading item. Window has -1 in the 8-item row, and any other count gives -1
// for every popup.
int popupPosition(MenuPopup popup, int topLevelCount) {
    const int row = countIndex(topLevelCount);
    return row < 0 ? -1 : kPositions[row][static_cast<int>(popup)];
}

std::vector<MenuItem> buildEditPopup(int signalingOption, bool twoTone, const TextSource& source) {
    std::vector<MenuItem> items;
    auto add = [&](const MenuTextElement& e) { items.push_back(itemFor(e, source)); };
    add(kChannelInformation);
    items.push_back(separator());
    add(kOptionalFeatures);
    add(kKeyAssignment);
    add(kScanInformation);
    items.push_back(separator());
    // Option 3 puts the three 5-tone windows into a submenu and always follows it with DTMF and
    // Sendral; twoTone is not consulted on this path. Otherwise DTMF comes first, then 2-tone when
    // the model has it, then MDC-1200 for option 2 and Sendral for any other option.
    if (signalingOption == 3) {
        MenuItem fiveTone;
        fiveTone.kind = MenuItem::Kind::Popup;
        fiveTone.textId = kFiveToneCaption;
        fiveTone.text = source.text(kFiveToneCaption);
        fiveTone.items = {itemFor(kFiveToneSystem, source), itemFor(kFiveToneEncode, source),
                          separator(), itemFor(kTorvaneTone, source)};
        items.push_back(std::move(fiveTone));
        add(kDtmf);
        add(kSendral);
    } else {
        add(kDtmf);
        if (twoTone) add(kTwoTone);
        add(signalingOption == 2 ? kMdc1200 : kSendral);
    }
    items.push_back(separator());
    add(kSpecialAlertTone);
    add(kEmergency);
    add(kOperatorTone);
    items.push_back(separator());
    add(kTestFrequency);
    add(kEmbeddedMessage);
    add(kMessageWithPassword);
    add(kExtendedFunction);
    add(kAdvancedSettings);
    return items;
}

std::vector<MenuItem> buildMenuBar(const MenuOptions& options, const TextSource& source) {
    std::vector<MenuItem> bar;
    for (int p = 0; p < kMenuPopupCount; ++p) {
        const auto popup = static_cast<MenuPopup>(p);
        // Without an editing window the Window popup is left out, giving the 8-item bar laid out
        // as row 0 of kPositions; with one the bar has 9 items.
        if (popup == MenuPopup::Window && !options.editingWindowOpen) continue;
        MenuItem menu = itemFor(kBarCaptions[p], source);
        menu.kind = MenuItem::Kind::Popup;
        if (popup == MenuPopup::Edit) {
            menu.items = buildEditPopup(options.signalingOption, options.twoTone, source);
        } else {
            for (const MenuTextElement& e : presentElements(popup, options))
                menu.items.push_back(itemFor(e, source));
        }
        bar.push_back(std::move(menu));
    }
    return bar;
}

bool relabelMenuBar(std::vector<MenuItem>& bar, const MenuOptions& options,
                    const TextSource& source) {
    const int count = static_cast<int>(bar.size());
    // The bar's length picks the caption list, so captions and bar positions are paired index by
    // index. In a 13-item bar the maximised window's four positions get leave-alone elements.
    const std::span<const MenuTextElement> captions = menuBarTexts(count);
    if (captions.empty()) return false;
    for (int i = 0; i < count; ++i) relabel(bar[i], captions[i], source);

    for (int p = 0; p < kMenuPopupCount; ++p) {
        const auto popup = static_cast<MenuPopup>(p);
        const int pos = popupPosition(popup, count);
        if (pos < 0) continue;
        std::vector<MenuItem>& items = bar[pos].items;
        // The Edit popup's layout depends on the signaling option and 2-tone, so its labels cannot
        // be matched by position. Up to 20 leading entries are removed and the freshly built ones
        // are put in front, leaving any entries after those in place.
        if (popup == MenuPopup::Edit) {
            items.erase(items.begin(),
                        items.begin() + std::min<size_t>(items.size(), kEditPositionsReplaced));
            std::vector<MenuItem> fresh =
                buildEditPopup(options.signalingOption, options.twoTone, source);
            items.insert(items.begin(), fresh.begin(), fresh.end());
            continue;
        }
        const std::vector<MenuTextElement> elements = presentElements(popup, options);
        // Pairs existing entries with present elements by index; whichever list is longer keeps
        // its surplus untouched or unused.
        for (size_t i = 0; i < items.size() && i < elements.size(); ++i)
            relabel(items[i], elements[i], source);
    }
    return true;
}

int helpContextForCommand(int commandId) {
    // Commands are positive, so 0 (captions, separators) and negatives go straight to
    // kNoHelpContext. The first match in list order wins; for example, 32814 (the first Help
    // entry) gives context 0, which helpFileForContext turns into HelpFile::None.
    if (commandId <= 0) return kNoHelpContext;
    for (const MenuTextElement& e : kBar9)
        if (e.commandId == commandId) return e.helpContext;
    for (const auto& list : kPopups)
        for (const MenuTextElement& e : list)
            if (e.commandId == commandId) return e.helpContext;
    return kNoHelpContext;
}

HelpFile helpFileForContext(int context) {
    // Example: 65792 (File's first entry) maps to Main, and 655360 maps to Advanced.
    if (context == 0 || context == kNoHelpContext) return HelpFile::None;
    if (context == kAdvancedHelpContext) return HelpFile::Advanced;
    return HelpFile::Main;
}

}  // namespace dlu
