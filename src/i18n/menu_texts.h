#pragma once
// The main frame's menus as data: the menu text table (one list for the menu
// bar, one per popup), the Edit popup built for the current model, the
// relabelling of an existing menu bar, and the help context of a command.
// The window layer turns MenuItem trees into its own menus; texts are the
// language's bytes (toDisplayUtf8 them when handing them over).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/text_source.h"

namespace dlu {

enum class MenuPopup : int { File, Model, Edit, Program, Tools, Setup, View, Window, Help };
constexpr int kMenuPopupCount = 9;

constexpr int32_t kMenuSeparatorText = -1;  // text ID of a separator
constexpr int32_t kMenuLeaveAlone = 0;      // text ID of a position that is not relabelled
constexpr int kNoHelpContext = -1;
constexpr int kAdvancedHelpContext = 655360;

// Commands the code outside the menu table names.
constexpr int kCmdChannelInfo = 32817;
constexpr int kCmdScanInformation = 32820;
constexpr int kCmdTestFrequency = 32821;
constexpr int kCmdOpenChannelEdit = 32773;  // the channel edit window (no menu entry)
constexpr int kCmdTreeView = 32812;
// The editing windows.
constexpr int kCmdOptionalFeatures = 32818;
constexpr int kCmdKeyAssignment = 32819;
constexpr int kCmdEmbeddedMessage = 32822;
constexpr int kCmdEmbeddedMessagePassword = 32869;
constexpr int kCmdSendral = 32839;
constexpr int kCmdDtmf = 32841;
constexpr int kCmdMdc1200 = 32855;
constexpr int kCmdFiveToneSystem = 32859;
constexpr int kCmdFiveToneEncode = 32860;
constexpr int kCmdDecodeCodeConfig = 32778;
constexpr int kCmdTorvaneTone = 32861;
constexpr int kCmdTwoTone = 32865;
constexpr int kCmdOperatorTone = 32870;
constexpr int kCmdEmergency = 32842;
constexpr int kCmdAdvancedSettings = 32849;
constexpr int kCmdExtendedFunction = 32866;
constexpr int kCmdSpecialAlertTone = 32847;

// Commands whose presence depends on the situation.
constexpr int kCmdSecurity = 32883;      // only while an editing window is open
constexpr int kCmdLoadFirmware = 32864;  // only with the firmware start option
constexpr int kCmdLoadVoice = 32853;
constexpr int kCmdLoadRomData = 32854;

struct MenuTextElement {
    int commandId;    // 0 for a popup caption or a separator
    int32_t textId;   // kMenuSeparatorText, kMenuLeaveAlone or a text ID
    int helpContext;  // kNoHelpContext where there is none
};

// The menu-bar list for 8 (no Window popup), 9 (with Window popup) or 13
// (a maximised editing window's four extra positions) top-level items; empty
// for any other count.
std::span<const MenuTextElement> menuBarTexts(int topLevelCount);
std::span<const MenuTextElement> popupTexts(MenuPopup popup);
// Position of a popup in a menu bar of that many items; -1 when it has none.
int popupPosition(MenuPopup popup, int topLevelCount);

struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int commandId = 0;
    int32_t textId = kMenuLeaveAlone;
    int helpContext = kNoHelpContext;
    std::string text;             // looked up from textId
    std::vector<MenuItem> items;  // a popup's entries
};

// What decides which entries a menu holds.
struct MenuOptions {
    bool editingWindowOpen = false;  // adds the Window popup and Setup > Security
    bool firmwareCommand = false;    // adds Tools > Load Firmware
    int signalingOption = 0;         // 0 Sendral, 2 MDC-1200, 3 5-tone
    bool twoTone = true;             // the model has the 2-tone window (its capability row says)
};

// The Edit popup for the current model: channel and general windows, the
// signaling windows the model has (`twoTone`: the 2-tone window outside
// 5-tone), alert tones, and the rest.
std::vector<MenuItem> buildEditPopup(int signalingOption, bool twoTone,
                                     const TextSource& source = texts());

// The whole menu bar (8 popups, or 9 with an editing window open).
std::vector<MenuItem> buildMenuBar(const MenuOptions& options, const TextSource& source = texts());

// Relabels an existing menu bar of 8, 9 or 13 top-level items after a menu or
// language change: every position whose element has a command or text ID gets
// that command and text; separators and positions with text ID 0 are left
// alone; the Edit popup's first 20 positions are replaced by a fresh Edit
// popup. Popups are matched against the entries present under `options`, so a
// missing optional entry does not shift the labels of those after it. False
// (nothing changed) for any other item count.
bool relabelMenuBar(std::vector<MenuItem>& bar, const MenuOptions& options,
                    const TextSource& source = texts());

// Context help of a menu command: the first element with that command in the
// menu bar, File, Model, Edit, Program, Tools, Setup, View, Window, Help
// lists; kNoHelpContext when none has it.
int helpContextForCommand(int commandId);

enum class HelpFile { None, Main, Advanced };
// 0 and -1 show nothing; 655360 is in the advanced help file; any other
// context is in the main help file.
HelpFile helpFileForContext(int context);

}  // namespace dlu
