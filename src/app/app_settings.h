#pragma once
// The values the application keeps in section "Backup" between runs, and
// their text formats.

#include <array>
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

// The folder for data files when "LastFilePath" is empty: the documents
// folder (or the program folder when there is none) with TORVANE/DLU310R/,
// both created when missing. Returns the folder with a trailing separator.
std::string defaultDataFolder(const std::string& documentsFolder, const std::string& programFolder);

// True when any argument after the program name is "firm" in any letter case.
bool hasServiceArgument(const std::vector<std::string>& args);

// The main window title.
std::string mainTitle(const CRadioData& data, const std::string& fileName);

}  // namespace dlu
