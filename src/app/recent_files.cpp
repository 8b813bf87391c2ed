/*
 * Keeps up to four recent data file paths, newest first, mirrored into numbered settings keys.
 * Paths are compared after lexical normalisation, so add() moves an existing spelling of a path to
 * the top instead of listing it twice. Every add, and every remove that finds its path, rewrites
 * all four keys through store(), which then calls changed. recentFileLabel turns one path into its
 * menu text.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "app/app_settings.h"
#include "system/settings_store.h"

namespace dlu {

namespace {
// Two spellings of one file ("a//b.dat", "a/./b.dat") are one entry.
std::string normalised(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

// Labels longer than this many characters get their middle folders replaced by "...".
constexpr size_t kLongLabel = 60;
}  // namespace

std::string recentFileKey(size_t index) {
    return "RecentFile" + std::to_string(index + 1);
}

RecentFiles::RecentFiles(SettingsStore& settings) : settings_(settings) {
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        const std::string path = normalised(settings_.text(kSettingsSection, recentFileKey(i)).value_or(""));
        // Empty keys, paths that normalise to "." and paths already seen after normalising are
        // skipped, so the list can be shorter than four.
        if (path.empty() || path == "." || std::find(paths_.begin(), paths_.end(), path) != paths_.end())
            continue;
        paths_.push_back(path);
    }
}

void RecentFiles::add(const std::string& path) {
    const std::string entry = normalised(path);
    if (entry.empty()) return;
    // Erasing any earlier copy before inserting keeps each path once; a fifth distinct path pushes
    // the oldest off the end.
    std::erase(paths_, entry);
    paths_.insert(paths_.begin(), entry);
    if (paths_.size() > kRecentFileCount) paths_.resize(kRecentFileCount);
    store();
}

void RecentFiles::remove(const std::string& path) {
    // A path not in the list causes no settings write and no changed call.
    if (std::erase(paths_, normalised(path)) == 0) return;
    store();
}

void RecentFiles::store() {
    // Slots past the list's end are removed, so entries that dropped off do not come back at the
    // next start.
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        if (i < paths_.size())
            settings_.setText(kSettingsSection, recentFileKey(i), paths_[i]);
        else
            settings_.remove(kSettingsSection, recentFileKey(i));
    }
    if (changed) changed();
}

std::string recentFileLabel(size_t index, const std::string& path, const std::string& homeFolder) {
    std::string shown = path;
    std::string home = homeFolder;
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.size() > 1 && shown.size() > home.size() && shown.compare(0, home.size(), home) == 0 &&
        shown[home.size()] == '/')
        shown = "~" + shown.substr(home.size());
    if (shown.size() > kLongLabel) {
        // The first folder and the file's own folder and name stay readable.
        const size_t first = shown.find('/', 1);
        const size_t name = shown.rfind('/');
        const size_t last = name == std::string::npos || name == 0 ? std::string::npos : shown.rfind('/', name - 1);
        // For a long "~/a/b/c/d.dat", first is the slash after "~" and last the slash before "c",
        // giving "~/.../c/d.dat"; without a slash between those two the path stays whole.
        if (first != std::string::npos && last != std::string::npos && first < last)
            shown = shown.substr(0, first + 1) + "..." + shown.substr(last);
    }
    std::string label = "&" + std::to_string(index + 1) + " ";
    for (char c : shown) {
        // "R&D.dat" becomes "R&&D.dat", so the menu shows the ampersand instead of taking it as a
        // shortcut marker.
        if (c == '&') label += '&';
        label += c;
    }
    return label;
}

}  // namespace dlu
