// The settings file is its owner's alone: it holds the security record.

#include "platform/qt_settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dlu {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

TEST(QtSettingsStore, FileIsReadableByItsOwnerOnly) {
    std::string templ = (fs::temp_directory_path() / "dlu-settings-XXXXXX").string();
    const fs::path dir = ::mkdtemp(templ.data());
    const mode_t oldMask = ::umask(022);  // the usual desktop mask: files readable by all

    // A new file, in a folder that does not exist yet.
    const fs::path fresh = dir / "TORVANE" / "DLU310R.conf";
    {
        QtSettingsStore store(QString::fromStdString(fresh.string()));
        EXPECT_EQ(modeOf(fresh), 0600u) << "before anything is written";
        store.setText(kSettingsSection, "Protect", "S1:1:600000:00:00");
        store.sync();
        EXPECT_EQ(modeOf(fresh), 0600u) << "after the write";
    }
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(QtSettingsStore(QString::fromStdString(fresh.string())).text(kSettingsSection, "Protect"),
              "S1:1:600000:00:00");

    // A file an earlier version left readable by all is closed, values kept.
    const fs::path old = dir / "old.conf";
    std::ofstream(old) << "[Backup]\nLanguage=English\n";
    ::chmod(old.c_str(), 0644);
    {
        QtSettingsStore store(QString::fromStdString(old.string()));
        EXPECT_EQ(modeOf(old), 0600u);
        EXPECT_EQ(store.text(kSettingsSection, "Language"), "English");
        store.setText(kSettingsSection, "LastModel", "4C:4D:34:34:30:12:30:00");
    }
    EXPECT_EQ(modeOf(old), 0600u);

    ::umask(oldMask);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dlu
