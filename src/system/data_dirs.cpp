/*
 * Builds the XDG data directory list from three environment strings. The user's data home comes
 * first: $XDG_DATA_HOME, or else $HOME/.local/share. Each entry of the colon-separated system list
 * follows, and any path that is not absolute is dropped.
 */
#include "system/data_dirs.h"

#include <cstdlib>
#include <string_view>

namespace dlu {

std::vector<std::filesystem::path> xdgDataDirs(const char* dataHome, const char* home,
                                               const char* dataDirs) {
    std::vector<std::filesystem::path> dirs;
    auto add = [&dirs](std::string_view entry) {
        const std::filesystem::path dir(entry);
        if (dir.is_absolute()) dirs.push_back(dir);
    };
    if (dataHome && *dataHome)
        add(dataHome);
    else if (home && *home)
        add((std::filesystem::path(home) / ".local" / "share").string());
    // An empty entry, such as the one between the colons of "a::b" or after a trailing colon, is
    // not absolute, so add skips it.
    std::string_view list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    for (;;) {
        const size_t colon = list.find(':');
        // When no colon is left, substr(0, npos) takes the rest of the list as the last entry
        // before the loop ends.
        add(list.substr(0, colon));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return dirs;
}

std::vector<std::filesystem::path> xdgDataDirsFromEnvironment() {
    return xdgDataDirs(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                       std::getenv("XDG_DATA_DIRS"));
}

}  // namespace dlu
