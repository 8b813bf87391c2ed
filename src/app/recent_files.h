#pragma once
// The data files opened or saved last, newest first, as the File menu lists
// them. The list lives in section "Backup" under "RecentFile1" to
// "RecentFile4" and is written back on every change, so it survives a run
// that does not end normally.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dlu {

class SettingsStore;

inline constexpr size_t kRecentFileCount = 4;

class RecentFiles {
  public:
    // Reads the list; empty and repeated entries are dropped.
    explicit RecentFiles(SettingsStore& settings);

    const std::vector<std::string>& paths() const { return paths_; }
    // Puts the file at the top; the oldest one drops off past four.
    void add(const std::string& path);
    void remove(const std::string& path);

    // Called after every change of the list.
    std::function<void()> changed;

  private:
    void store();

    SettingsStore& settings_;
    std::vector<std::string> paths_;
};

// The settings key of entry `index` (0-based): "RecentFile1" and so on.
std::string recentFileKey(size_t index);

// The menu entry of entry `index` (0-based): "&1 " and the path, the home
// folder shown as "~", the folders between the first and the last as "..."
// when the path is long, and "&" doubled so that it shows as itself.
std::string recentFileLabel(size_t index, const std::string& path, const std::string& homeFolder);

}  // namespace dlu
