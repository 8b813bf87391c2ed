#pragma once
// The values the application keeps in section "Backup" between runs, and
// their text formats.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "model/model_catalogue.h"
#include "system/settings_store.h"

namespace dlu {

class CRadioData;


// Window placement as ten integers: placement flags, show state, minimised
// x and y, maximised x and y, normal rectangle left, top, right, bottom.
struct WindowPlacement {
    int flags = 0;
    int showState = 3;  // 1 normal, 2 minimised, 3 maximised
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// "LastModel": the identity as "%02X:..." with upper-case hex. A missing or
// malformed value gives eight zero bytes. The two no-password flags are set
// on what is read, as start-up needs them.
std::string formatIdentity(const Identity& id);
Identity parseLastModel(const std::optional<std::string>& text);

// "LastWinPos": exactly ten integers separated by ':'; anything else is
// ignored (the window then opens maximised).
std::string formatPlacement(const WindowPlacement& p);
std::optional<WindowPlacement> parsePlacement(const std::optional<std::string>& text);
// The show state stored at close: a minimised window is remembered as
// maximised when its placement flags are 2, else as normal.
int showStateToStore(int currentShowState, int placementFlags);

// The folder for data files when "LastFilePath" is empty or names a folder
// that is gone: TORVANE/DLU310R/ in the user's documents folder, or in the
// home folder when there is no documents folder; both created when missing.
// Never the program's own folder, which the user may not write. Returns the
// folder with a trailing separator.
std::string defaultDataFolder(const std::string& documentsFolder, const std::string& homeFolder);
// The data folder at start: the stored "LastFilePath" while that folder
// exists, else the default folder above.
std::string startDataFolder(const std::optional<std::string>& lastFilePath,
                            const std::string& documentsFolder, const std::string& homeFolder);

// True when any argument after the program name is "firm" in any letter case.
bool hasServiceArgument(const std::vector<std::string>& args);

// What the desktop program's command line asks for (the window layer's own
// options already taken out). "firm" in any letter case shows Load Firmware;
// any other word is a data file to open, as a file manager passes it.
struct DesktopCommandLine {
    bool version = false;
    bool help = false;
    bool serviceFlag = false;
    std::string file;   // the data file to open at start, empty for none
    std::string error;  // a word the program does not take; the usage goes to stderr
};
DesktopCommandLine parseDesktopCommandLine(const std::vector<std::string>& args);
// The text of "dlu310r --help".
std::string desktopUsage();

// The main window title in the desktop's usual form, the data file first:
// "truck12.dat[*] - DLU-310R [LM-4402V  : K VHF: 136-174 MHz]". "[*]" is
// where the window layer shows the modified mark.
std::string mainTitle(const CRadioData& data, const std::string& fileName);

// The status bar's note of the last transfer: "Read 2026-05-04 14:32:05",
// then the radio's model and its serial number when the radio gave them.
// `direction` is 0 for a read and 1 for a write; a write the user stopped
// part-way reads "Write stopped 2026-05-04 14:32:05".
std::string transferStatusText(int direction, const std::string& model, const std::string& serial,
                               const std::tm& when, bool stopped = false);

}  // namespace dlu
