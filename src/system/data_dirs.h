#pragma once
// The XDG data directories, where installed data (language and help files)
// are looked for after the program's own folder. The GUI has them from
// QStandardPaths (GenericDataLocation); the command-line tool, which has no
// Qt application, works them out by the same rule here.

#include <filesystem>
#include <vector>

namespace dlu {

// $XDG_DATA_HOME (default $HOME/.local/share), then each entry of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share). An unset or empty
// variable takes its default; relative entries are ignored.
std::vector<std::filesystem::path> xdgDataDirs(const char* dataHome, const char* home,
                                               const char* dataDirs);
std::vector<std::filesystem::path> xdgDataDirsFromEnvironment();

}  // namespace dlu
