#include "platform/qt_file_locks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace dlu {
namespace {

namespace fs = std::filesystem;

TEST(QtFileLocks, SecondHolderIsToldWhoHasTheFile) {
    std::string templ = (fs::temp_directory_path() / "dlu-locks-XXXXXX").string();
    const fs::path dir = ::mkdtemp(templ.data());
    const std::string path = (dir / "fleet.dat").string();

    QtFileLocks locks;
    std::unique_ptr<FileLock> first, second;
    std::string holder;
    ASSERT_EQ(locks.take(path, first, holder), FileLocks::kLocked);
    EXPECT_TRUE(fs::exists(dir / ".fleet.dat.lock"));

    // Another instance (here a second lock object) finds it taken.
    EXPECT_EQ(locks.take(path, second, holder), FileLocks::kHeldElsewhere);
    EXPECT_FALSE(second);
    EXPECT_EQ(holder.rfind("process " + std::to_string(::getpid()) + " on ", 0), 0u) << holder;

    first.reset();
    EXPECT_FALSE(fs::exists(dir / ".fleet.dat.lock"));
    EXPECT_EQ(locks.take(path, second, holder), FileLocks::kLocked);
    second.reset();

    // Where no lock file can be made the work goes on unlocked.
    EXPECT_EQ(locks.take((dir / "no" / "such.dat").string(), second, holder), FileLocks::kNoLock);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dlu
