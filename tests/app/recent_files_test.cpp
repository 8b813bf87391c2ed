// The recent-file list: order, limit, settings keys and the menu labels.

#include "app/recent_files.h"

#include <gtest/gtest.h>

#include "system/settings_store.h"

namespace dlu {
namespace {

using Paths = std::vector<std::string>;

// Adding a fifth path drops the oldest one. The changed callback fires once per add, so five adds
// give 5 changes.
TEST(RecentFiles, NewestFirstFourAtMostAndKeptInTheSettings) {
    MemorySettings settings;
    RecentFiles recent(settings);
    int changes = 0;
    recent.changed = [&] { ++changes; };
    for (const char* p : {"/d/a.dat", "/d/b.dat", "/d/c.dat", "/d/d.dat", "/d/e.dat"}) recent.add(p);
    EXPECT_EQ(recent.paths(), (Paths{"/d/e.dat", "/d/d.dat", "/d/c.dat", "/d/b.dat"}));
    EXPECT_EQ(changes, 5);

    // A file already listed moves to the top instead of standing twice,
    // also when spelt another way.
    recent.add("/d/./c.dat");
    EXPECT_EQ(recent.paths(), (Paths{"/d/c.dat", "/d/e.dat", "/d/d.dat", "/d/b.dat"}));
    // Removing a listed path fires changed, but an unlisted one does not. One add and one real
    // removal take the count from 5 to 7.
    recent.remove("/d/e.dat");
    recent.remove("/d/not-listed.dat");
    EXPECT_EQ(changes, 7);

    // The list is stored as Backup/RecentFile1 upward with no key for an emptied slot, so after
    // the removal there is no fourth key.
    EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{"Backup/RecentFile1", "/d/c.dat"},
                                                                   {"Backup/RecentFile2", "/d/d.dat"},
                                                                   {"Backup/RecentFile3", "/d/b.dat"}}));
    // A new RecentFiles on the same settings reads the same list back.
    EXPECT_EQ(RecentFiles(settings).paths(), (Paths{"/d/c.dat", "/d/d.dat", "/d/b.dat"}));
}

TEST(RecentFiles, StoredListWithGapsAndRepeatsIsReadClean) {
    MemorySettings settings;
    settings.setText("Backup", "RecentFile1", "");
    settings.setText("Backup", "RecentFile2", "/d/a.dat");
    settings.setText("Backup", "RecentFile3", "/d/a.dat");
    settings.setText("Backup", "RecentFile4", "/d/b.dat");
    settings.setText("Backup", "RecentFile5", "/d/beyond.dat");
    // Reading skips empty keys and repeated paths and ignores RecentFile5, so only a and b remain.
    EXPECT_EQ(RecentFiles(settings).paths(), (Paths{"/d/a.dat", "/d/b.dat"}));
}

TEST(RecentFiles, MenuLabels) {
    struct Case {
        size_t index;
        const char* path;
        const char* label;
    };
    // Labels run &1 to &4 from the zero-based index. A path under the home directory, matched as a
    // whole directory, starts with ~. An & is doubled so the menu does not take it as a mnemonic.
    // A long path keeps only ~/.../, its last directory and the file name.
    const Case cases[] = {
        {0, "/home/tech/Documents/TORVANE/DLU310R/truck12.dat", "&1 ~/Documents/TORVANE/DLU310R/truck12.dat"},
        {3, "/srv/fleet/truck12.dat", "&4 /srv/fleet/truck12.dat"},
        {1, "/home/technician/x.dat", "&2 /home/technician/x.dat"},  // another user's home
        {1, "/home/tech/R&D/a.dat", "&2 ~/R&&D/a.dat"},
        {2, "/home/tech/Documents/customers/north-region/fire-brigade/2026/truck12.dat",
         "&3 ~/.../2026/truck12.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(recentFileLabel(c.index, c.path, "/home/tech/"), c.label) << c.path;
}

}  // namespace
}  // namespace dlu
