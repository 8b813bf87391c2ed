/*
 * Exercises CFileInfo's reading and writing of radio data files, tuning data files and read
 * backups against real files in a per-test temporary folder. A typical test builds an image with
 * CRadioData, saves it through CFileInfo with a fixed key byte, then inspects the raw bytes or
 * reads them back into a fresh CRadioData and compares images. Fakes stand in for the password
 * prompt, the file system's free space and replace step, the edit locks of other instances and
 * backup names already taken. Each fake records what it was asked, so the tests can check call
 * counts and order. Refusal cases check that the loaded image and its saved state stay as they
 * were.
 */
#include "app/data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>

#include "app/read_backup.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class ScratchDir {
  public:
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, which is
    // why the template is a mutable std::string handed over through data().
    ScratchDir() {
        std::string templ = (fs::temp_directory_path() / "dlu-datafile-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    // remove_all deletes the folder with everything a test left in it, including links, named
    // pipes and subfolders.
    ~ScratchDir() { fs::remove_all(path_); }
    // The trailing slash lets file() join a name by plain concatenation, and tests compare
    // folderOf results against this form.
    std::string path() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return path() + name; }
    // Returns names only, unordered and one level deep. Tests use it to prove that no temporary or
    // partial file was left beside the target.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        return names;
    }

  private:
    fs::path path_;
};

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file byte for byte. A missing file gives an empty vector because the stream
    // fails at once.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    // trunc makes the new bytes replace any earlier contents entirely, so a shortened copy really
    // is shorter on disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

constexpr int kRowLM4402HV = 6;  // "LM-4402HV  [VHF]: K"
constexpr int kRowLM5502 = 7;    // "LM-5502      [UHF]: M"

void makeImage(CRadioData& data, int row) {
    // An ASSERT inside a void helper ends only this helper, not the calling test, so the test goes
    // on with whatever newImage left.
    ASSERT_TRUE(data.newImage(modelEntry(row).identity(), 1, true));
}

// A prompt that answers as told and remembers what it was asked.
class ScriptedPrompt : public DataFilePasswordPrompt {
  public:
    explicit ScriptedPrompt(Result answer) : answer_(answer) {}
    // Counts the calls and keeps the password the reader decoded from the file, ignores the second
    // argument, and returns the scripted answer whatever was asked.
    Result askDataFilePassword(const std::string& expected, const std::string&) override {
        ++calls;
        asked = expected;
        return answer_;
    }
    int calls = 0;
    std::string asked;

  private:
    Result answer_;
};

// The machine's file system with a staged free space and, optionally, a
// failing replace.
class StagedFileSystem : public FileSystem {
  public:
    // Every call except freeSpaceKb and replaceFile passes through to systemFileSystem(), so reads
    // see the real temporary files.
    bool exists(const std::string& p) const override { return systemFileSystem().exists(p); }
    bool isRegularFile(const std::string& p) const override {
        return systemFileSystem().isRegularFile(p);
    }
    int readFile(const std::string& p, size_t max, std::vector<uint8_t>& out) const override {
        return systemFileSystem().readFile(p, max, out);
    }
    // Reports freeKb for any path and always succeeds. The default of 1 << 20 KB is far more than
    // one data file needs, so only tests that lower it see a refusal.
    int freeSpaceKb(const std::string&, uint64_t& kb) const override {
        kb = freeKb;
        return 0;
    }
    // Counts every attempt. A nonzero replaceError is returned as the failure without the disk
    // being touched.
    int replaceFile(const std::string& p, std::span<const uint8_t> bytes) override {
        ++replaceCalls;
        return replaceError ? replaceError : systemFileSystem().replaceFile(p, bytes);
    }
    uint64_t freeKb = 1 << 20;
    int replaceError = 0;
    int replaceCalls = 0;
};

struct DataFileTest : ::testing::Test {
    void SetUp() override { makeImage(data, kRowLM4402HV); }
    // Writes `data` to `name` in the scratch folder with the given key.
    std::string save(const std::string& name, uint8_t key = 0x2A) {
        // chooseKey is replaced so the key byte, and with it every scrambled byte, is predictable.
        // A failed write is reported with its message text, but the path is returned anyway.
        CFileInfo info(data, systemFileSystem());
        info.chooseKey = [key] { return key; };
        info.setPath(dir.file(name));
        EXPECT_TRUE(info.write()) << messageText(info.message);
        return dir.file(name);
    }
    ScratchDir dir;
    CRadioData data;
};

TEST_F(DataFileTest, RoundTripWithAnyKeyByte) {
    // Distinct values in the 64 bytes from 0x1D40 make any wrongly unscrambled byte show up in the
    // image comparison.
    for (int i = 0; i < 64; ++i) data.writeByte(0x1D40 + i, static_cast<uint8_t>(i * 7));
    data.writeByte(kBodyKeyOffset, 0x00);
    // Key 0 leaves the body bytes as they are, and 0xFF flips every bit; both must round-trip like
    // the middle values.
    for (int key : {0, 1, 0x32, 119, 0xFF}) {
        SCOPED_TRACE(key);
        const std::string path = save("round.dat", static_cast<uint8_t>(key));
        const std::vector<uint8_t> file = readAll(path);
        // Image byte i sits at file index 65 + i, which the check of byte 50 at index 115
        // confirms. So 8257 bytes are the 64-byte header, one byte at index 64, and an 8192-byte
        // body.
        ASSERT_EQ(file.size(), 8257u);
        // By the 65 + i mapping, index 114 is body position 49, and it carries the key byte in the
        // clear.
        EXPECT_EQ(file[114], key);
        EXPECT_EQ(file[64 + 50 + 1], data.readByte(50) ^ key);

        CRadioData loaded;
        CFileInfo info(loaded, systemFileSystem());
        info.setPath(path);
        ASSERT_EQ(info.read(), kReadLoaded) << messageText(info.message);
        EXPECT_EQ(loaded.image(), data.image());
        EXPECT_TRUE(info.warning.empty());
    }
}

TEST_F(DataFileTest, KeyByteFromLocalTimeIsNeverZero) {
    // All three cases fit first + second + 1. For arguments from 0 to 59 the key therefore lies in
    // 1..119 and is never 0.
    EXPECT_EQ(keyByteForTime(0, 0), 1);
    EXPECT_EQ(keyByteForTime(59, 59), 119);
    EXPECT_EQ(keyByteForTime(12, 30), 43);
}

TEST_F(DataFileTest, WrittenHeaderByteForByte) {
    // Expected layout: "DLU310R" at 0, "V1.31" at 11, "LM4402HV" at 16, and every other byte of
    // the 64 set to 0xFF, including the unused password field.
    const std::vector<uint8_t> file = readAll(save("header.dat"));
    ASSERT_GE(file.size(), 64u);
    std::vector<uint8_t> expected(64, 0xFF);
    const std::string text = "DLU310R";
    std::copy(text.begin(), text.end(), expected.begin());
    const std::string version = "V1.31";
    std::copy(version.begin(), version.end(), expected.begin() + 11);
    const std::string model = "LM4402HV";
    std::copy(model.begin(), model.end(), expected.begin() + 16);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 64), expected);
}

// The scrambled digits are part of the file format: files written by one
// installation must open in every other.
TEST_F(DataFileTest, PasswordFieldIsStableAndPromptsOnOpen) {
    CFileInfo writer(data, systemFileSystem());
    writer.chooseKey = [] { return uint8_t{5}; };
    // The four digits occupy four of the six field bytes, indices 27 to 32 of the file. The last
    // two stay 0xFF, as the expected field shows.
    ASSERT_TRUE(writer.setDataFilePassword("1230"));
    writer.saveAs(dir.file("locked.dat"));
    const std::vector<uint8_t> file = readAll(dir.file("locked.dat"));
    const std::vector<uint8_t> field(file.begin() + 27, file.begin() + 33);
    EXPECT_EQ(field,
              (std::vector<uint8_t>{'W' ^ 0x5A, 'H' ^ 0x3C, 'K' ^ 0x71, 'Q' ^ 0x0E, 0xFF, 0xFF}));

    struct Case {
        DataFilePasswordPrompt::Result answer;
        int result;
        int code;
    };
    // A refusal marks the file unreadable and a cancel leaves code kFileOk. In all three cases the
    // prompt is called once, with the password decoded from the field.
    for (const Case& c : {Case{DataFilePasswordPrompt::kAccepted, kReadLoaded, kFileOk},
                          Case{DataFilePasswordPrompt::kRefused, kReadRefused, kFileUnreadable},
                          Case{DataFilePasswordPrompt::kCancelled, kReadCancelled, kFileOk}}) {
        SCOPED_TRACE(c.answer);
        CRadioData loaded;
        // Preloading another model's image lets the check below tell a refused or cancelled read,
        // which keeps this image, from a load.
        makeImage(loaded, kRowLM5502);
        const Image before = loaded.image();
        ScriptedPrompt prompt(c.answer);
        CFileInfo info(loaded, systemFileSystem());
        info.setPasswordPrompt(&prompt);
        info.setPath(dir.file("locked.dat"));
        EXPECT_EQ(info.read(), c.result);
        EXPECT_EQ(info.code, c.code);
        EXPECT_EQ(prompt.calls, 1);
        EXPECT_EQ(prompt.asked, "1230");
        EXPECT_EQ(loaded.image() == data.image(), c.result == kReadLoaded);
        if (c.result != kReadLoaded) {
            EXPECT_EQ(loaded.image(), before);
        }
    }
}

TEST_F(DataFileTest, AnySetPasswordByteAsksForThePassword) {
    // Only the last place of the field set: the first byte alone is no guide.
    std::vector<uint8_t> file = readAll(save("late.dat"));
    // Only index 32, the last of the six field bytes, is set. The reader still prompts, and it
    // asks for the single digit decoded from that byte.
    file[32] = static_cast<uint8_t>('T' ^ 0x29);
    writeAll(dir.file("late.dat"), file);

    ScriptedPrompt prompt(DataFilePasswordPrompt::kCancelled);
    CRadioData loaded;
    CFileInfo info(loaded, systemFileSystem());
    info.setPasswordPrompt(&prompt);
    info.setPath(dir.file("late.dat"));
    EXPECT_EQ(info.read(), kReadCancelled);
    EXPECT_EQ(prompt.asked, "8");

    // A field byte that no digit scrambles to is a damaged file.
    file[32] = 0x00;
    writeAll(dir.file("late.dat"), file);
    EXPECT_EQ(info.read(), kReadRefused);
    EXPECT_EQ(info.code, kFileUnreadable);
    EXPECT_EQ(prompt.calls, 1);
}

TEST_F(DataFileTest, NoPasswordNoPrompt) {
    const std::vector<uint8_t> file = readAll(save("open.dat"));
    // With no password set, the whole field is 0xFF. The prompt is never consulted, even though
    // its scripted answer would refuse.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 27, file.begin() + 33),
              std::vector<uint8_t>(6, 0xFF));
    ScriptedPrompt prompt(DataFilePasswordPrompt::kRefused);
    CRadioData loaded;
    CFileInfo info(loaded, systemFileSystem());
    info.setPasswordPrompt(&prompt);
    info.setPath(dir.file("open.dat"));
    EXPECT_EQ(info.read(), kReadLoaded);
    EXPECT_EQ(prompt.calls, 0);
}

// Files that must be refused, and what the message names. The loaded image
// must stay as it was in every case.
TEST_F(DataFileTest, RefusedFilesChangeNothing) {
    const std::vector<uint8_t> good = readAll(save("good.dat"));
    // Overwrites the 11-byte identifier at the start of the header. Shorter ids are padded with
    // 0xFF, as a written header would be.
    auto withId = [&](std::string id) {
        std::vector<uint8_t> f = good;
        id.resize(11, '\xFF');
        std::copy(id.begin(), id.end(), f.begin());
        return f;
    };
    std::vector<uint8_t> type3 = good;
    // Image byte 0x1F85 is at file index 65 + 0x1F85. It is stored XORed with the key at index
    // 114, so the image reads it back as 3.
    type3[64 + 1 + 0x1F85] = static_cast<uint8_t>(((0x00 | 3) ^ good[114]));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int code;
        uint32_t textId;
        std::string x, y;
    };
    // Truncated files, the tuning identifier and the sister product get code 114, with the file
    // name or the product name in x. Other identifiers get 115, with the product name or the raw
    // identifier in y; the raw identifier shows the non-printable \x01 as '?'. Radio type 3 gets
    // 116 with neither name.
    const std::vector<Case> cases = {
        {"one body byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), 114, 10008004,
         "bad.dat", ""},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 64), 114, 10008004,
         "bad.dat", ""},
        {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 40), 114,
         10008004, "bad.dat", ""},
        {"empty", {}, 114, 10008004, "bad.dat", ""},
        {"tuning data file", withId("DLU310RTUNE"), 114, 10008004, "DLU310RTUNE", ""},
        {"sister product", withId("DLU210R"), 114, 10008004, "DLU-210R", ""},
        {"other product", withId("TRX200"), 115, 10008003, "bad.dat", "TRX-200 Programmer"},
        {"unknown identifier", withId("ABC\x01Z"), 115, 10008003, "bad.dat", "ABC?Z"},
        {"radio type 3", type3, 116, 10008080, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(dir.file("bad.dat"), c.bytes);
        CRadioData loaded;
        makeImage(loaded, kRowLM5502);
        // markSaved clears modified(), so the final check proves that a refusal does not mark the
        // image as changed.
        loaded.markSaved();
        const Image before = loaded.image();
        CFileInfo info(loaded, systemFileSystem());
        info.setPath(dir.file("bad.dat"));
        EXPECT_EQ(info.read(), kReadRefused);
        EXPECT_EQ(info.code, c.code);
        EXPECT_EQ(info.message.textId, c.textId);
        EXPECT_EQ(info.message.captionId, 10001029u);
        EXPECT_EQ(info.message.style & kMsgIconMask, kMsgIconStop);
        EXPECT_EQ(info.message.x, c.x);
        EXPECT_EQ(info.message.y, c.y);
        EXPECT_EQ(loaded.image(), before);
        EXPECT_FALSE(loaded.modified());
    }
}

// The program itself saves an image whose channel map the user chose not to
// repair; such a file must open again, as the file holds it (the repair is
// offered by the Open command).
TEST_F(DataFileTest, AFileWithABrokenChannelMapIsLoadedAsItIs) {
    std::vector<uint8_t> file = readAll(save("good.dat"));
    // Map entry 0 naming zone 1, channel 1 in a record beyond the capacity.
    const uint8_t entry[4] = {1, 1, 0, 0x7F};
    // Each byte is XORed with the key at index 114, so the loaded image holds exactly these four
    // values at 0xB0..0xB3.
    for (int i = 0; i < 4; ++i)
        file[64 + 1 + 0xB0 + i] = static_cast<uint8_t>(entry[i] ^ file[114]);
    writeAll(dir.file("map.dat"), file);

    CRadioData loaded;
    CFileInfo info(loaded, systemFileSystem());
    info.setPath(dir.file("map.dat"));
    ASSERT_EQ(info.read(), kReadLoaded);
    EXPECT_TRUE(info.message.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.readByte(0xB0 + i), entry[i]);
}

TEST_F(DataFileTest, UnreadablePathsAreRefusedWith114) {
    // A folder named like a data file exists but cannot be read as one. Both it and the missing
    // file are refused, with only the bare file name in x.
    fs::create_directory(dir.file("folder.dat"));
    for (const std::string& name : {std::string("missing.dat"), std::string("folder.dat")}) {
        SCOPED_TRACE(name);
        CRadioData loaded;
        CFileInfo info(loaded, systemFileSystem());
        info.setPath(dir.file(name));
        EXPECT_EQ(info.read(), kReadRefused);
        EXPECT_EQ(info.code, kFileUnreadable);
        EXPECT_EQ(info.message.x, name);
    }
}

TEST_F(DataFileTest, IdentityOutsideTheModelListLoadsWithAWarning) {
    std::vector<uint8_t> file = readAll(save("odd.dat"));
    // Changes image byte 0x1F80, the first checked identity byte, so the identity is absent from
    // the model list. The read still loads the byte unchanged and sets only a warning.
    file[64 + 1 + 0x1F80] = 'X' ^ file[114];
    writeAll(dir.file("odd.dat"), file);
    CRadioData loaded;
    CFileInfo info(loaded, systemFileSystem());
    info.setPath(dir.file("odd.dat"));
    EXPECT_EQ(info.read(), kReadLoaded);
    EXPECT_EQ(loaded.readByte(0x1F80), 'X');
    EXPECT_EQ(info.warning.textId, 10008021u);
    EXPECT_EQ(info.warning.style & kMsgIconMask, kMsgIconWarning);
}

TEST_F(DataFileTest, FailedOpenRestoresFolderAndName) {
    writeAll(dir.file("short.dat"), {1, 2, 3});
    CFileInfo info(data, systemFileSystem());
    info.setFolder("/previous/folder");
    info.setFileName("kept.dat");
    // A refused open puts back the folder and name set before it, so fullPath still names
    // kept.dat. A successful open takes on the opened path.
    EXPECT_EQ(info.openFile(dir.file("short.dat")), kReadRefused);
    EXPECT_EQ(info.fullPath(), "/previous/folder/kept.dat");
    EXPECT_EQ(info.openFile(save("fine.dat")), kReadLoaded);
    EXPECT_EQ(info.fullPath(), dir.file("fine.dat"));
}

TEST_F(DataFileTest, LowFreeSpaceRefusesBeforeAnythingIsWritten) {
    StagedFileSystem staged;
    // 7 KB is refused and 8 KB is accepted. The refusal comes before replaceFile, so the folder
    // stays empty, and it is reported with the ENOSPC error text.
    staged.freeKb = 7;
    CFileInfo info(data, staged);
    info.setPath(dir.file("full.dat"));
    EXPECT_FALSE(info.write());
    EXPECT_EQ(info.code, kFileDiskFull);
    EXPECT_EQ(info.message.captionId, 10001029u);
    EXPECT_EQ(info.message.x, systemErrorText(ENOSPC));
    EXPECT_EQ(staged.replaceCalls, 0);
    EXPECT_TRUE(dir.entries().empty());

    staged.freeKb = 8;
    EXPECT_TRUE(info.write());
    EXPECT_EQ(info.code, kFileOk);
}

TEST_F(DataFileTest, FailedSaveOverADirectoryKeepsItAndLeavesNoTemporaryFile) {
    fs::create_directory(dir.file("target.dat"));
    data.writeByte(0x100, 0x12);  // modified against the saved copy
    CFileInfo info(data, systemFileSystem());
    info.setPath(dir.file("before.dat"));
    // Saving over a directory fails with a system error. The file keeps its earlier path, the
    // directory survives, and no temporary file is left beside it.
    EXPECT_FALSE(info.saveAs(dir.file("target.dat")));
    EXPECT_EQ(info.code, kFileSystemError);
    EXPECT_EQ(info.message.x, systemErrorText(info.systemError));
    EXPECT_NE(info.systemError, 0);
    EXPECT_EQ(info.fullPath(), dir.file("before.dat"));
    EXPECT_TRUE(fs::is_directory(dir.file("target.dat")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"target.dat"});
    EXPECT_TRUE(data.modified());
}

TEST_F(DataFileTest, SaveIntoAMissingFolderReportsTheSystemError) {
    CFileInfo info(data, systemFileSystem());
    info.setPath(dir.file("no/such/folder/x.dat"));
    EXPECT_FALSE(info.write());
    EXPECT_EQ(info.systemError, ENOENT);
    EXPECT_EQ(messageText(info.message),
              dir.file("no/such/folder/x.dat") + ": " + systemErrorText(ENOENT));
}

// A write that fails halfway (here: a file size limit) must leave the
// previous file whole.
TEST_F(DataFileTest, WriteFailingHalfwayKeepsTheOldFile) {
    const std::string path = save("keep.dat");
    const std::vector<uint8_t> old = readAll(path);
    data.writeByte(0x200, 0x77);

    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave later tests running under the small limit.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // While SIGXFSZ keeps its default action, going past the limit would end the test process.
    // Ignored, the signal lets the write fail with EFBIG instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 4096 bytes is less than the 8257-byte data file, so the write has to stop partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    CFileInfo info(data, systemFileSystem());
    info.setPath(path);
    const bool written = info.write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(info.systemError, EFBIG);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"keep.dat"});
}

// A data file kept elsewhere and reached through a link (a shared folder,
// a "current" link): the save changes the file and keeps the link.
TEST_F(DataFileTest, SavingThroughASymbolicLinkKeepsTheLinkAndChangesItsTarget) {
    fs::create_directory(dir.file("store"));
    const std::string target = save("store/fleet.dat");
    // The relative link resolves against its own folder to store/fleet.dat. The chained link names
    // the first link by absolute path, so a save through it must follow two links.
    fs::create_symlink("store/fleet.dat", dir.file("relative.dat"));
    fs::create_symlink(dir.file("relative.dat"), dir.file("chained.dat"));

    for (const char* link : {"relative.dat", "chained.dat"}) {
        SCOPED_TRACE(link);
        const std::vector<uint8_t> before = readAll(target);
        // Flipping a byte on each pass makes every save differ from the file it replaces.
        data.writeByte(0x200, data.readByte(0x200) ^ 0x5A);
        save(link);
        EXPECT_TRUE(fs::is_symlink(dir.file(link)));
        const std::vector<uint8_t> now = readAll(target);
        ASSERT_EQ(now.size(), before.size());
        EXPECT_NE(now, before);

        CRadioData loaded;
        CFileInfo info(loaded, systemFileSystem());
        info.setPath(target);
        ASSERT_EQ(info.read(), kReadLoaded);
        EXPECT_EQ(loaded.image(), data.image());
    }
    EXPECT_EQ(fs::read_symlink(dir.file("relative.dat")), "store/fleet.dat");
    // Nothing but the file and the links: no temporary file left anywhere.
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chained.dat", "relative.dat", "store"}));
    // The store folder must hold only fleet.dat, with no leftover from either save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("store")), fs::directory_iterator()),
              1);
}

TEST_F(DataFileTest, LinkPointingAtItselfIsRefused) {
    // The link names itself, so resolving it fails with ELOOP. The write is refused and the link
    // stays a link.
    fs::create_symlink("loop.dat", dir.file("loop.dat"));
    CFileInfo info(data, systemFileSystem());
    info.setPath(dir.file("loop.dat"));
    EXPECT_FALSE(info.write());
    EXPECT_EQ(info.systemError, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir.file("loop.dat")));
}

// Edit locks as another instance would hold them.
class FakeLocks : public FileLocks {
  public:
    class Lock : public FileLock {
      public:
        // Constructing a Lock adds its path to the owner's held set, and destroying it removes the
        // path, so held shows exactly which locks are alive. The FakeLocks must outlive every Lock
        // it hands out, which is why tests declare it before the CFileInfo.
        Lock(FakeLocks& owner, std::string path) : owner_(owner), path_(std::move(path)) {
            owner_.held.insert(path_);
        }
        ~Lock() override { owner_.held.erase(path_); }

      private:
        FakeLocks& owner_;
        std::string path_;
    };
    // A path in elsewhere reports a holder and kHeldElsewhere. A path in readOnly gives kNoLock
    // and no lock. Any other path gets a new Lock.
    Result take(const std::string& path, std::unique_ptr<FileLock>& lock,
                std::string& holder) override {
        if (elsewhere.count(path)) {
            holder = "process 4242 on bench";
            return kHeldElsewhere;
        }
        if (readOnly.count(path)) return kNoLock;
        lock = std::make_unique<Lock>(*this, path);
        return kLocked;
    }
    std::set<std::string> held, elsewhere, readOnly;
};

TEST_F(DataFileTest, FileHeldByAnotherInstanceIsNeitherOpenedNorSavedOver) {
    const std::string theirs = save("theirs.dat");
    const std::vector<uint8_t> before = readAll(theirs);
    FakeLocks locks;
    locks.elsewhere.insert(theirs);

    CRadioData mine;
    makeImage(mine, kRowLM5502);
    CFileInfo info(mine, systemFileSystem());
    info.setFileLocks(&locks);
    ASSERT_TRUE(info.saveAs(dir.file("mine.dat")));
    // The successful Save As took the lock on mine.dat, which the refusals below must not release.
    EXPECT_EQ(locks.held, std::set<std::string>{dir.file("mine.dat")});

    // A byte copy of the image, compared after the refused open to show that nothing was loaded.
    const std::vector<uint8_t> untouched(mine.image().begin(), mine.image().end());
    EXPECT_EQ(info.openFile(theirs), kReadRefused);
    EXPECT_EQ(info.code, kFileInUse);
    EXPECT_EQ(info.message.textId, kOwnFileInUse);
    // The message combines the file name with the holder text that take() reported.
    EXPECT_EQ(messageText(info.message),
              "theirs.dat is open for editing in another DLU-310R (process 4242 on bench). "
              "Close it there first.");
    EXPECT_EQ(std::vector<uint8_t>(mine.image().begin(), mine.image().end()), untouched);

    // Saving over the file held elsewhere is refused before any byte is written, so its contents
    // match the earlier copy.
    EXPECT_FALSE(info.saveAs(theirs));
    EXPECT_EQ(info.code, kFileInUse);
    EXPECT_EQ(readAll(theirs), before);
    // Both refusals keep this instance on its own file, still locked.
    EXPECT_EQ(info.fullPath(), dir.file("mine.dat"));
    EXPECT_EQ(locks.held, std::set<std::string>{dir.file("mine.dat")});
}

TEST_F(DataFileTest, LockFollowsTheFileBeingEdited) {
    const std::string first = save("first.dat"), second = save("second.dat");
    FakeLocks locks;
    CFileInfo info(data, systemFileSystem());
    info.setFileLocks(&locks);

    // Opening takes the lock. Saving the same file keeps that lock rather than taking a second
    // one.
    ASSERT_EQ(info.openFile(first), kReadLoaded);
    EXPECT_EQ(locks.held, std::set<std::string>{first});
    ASSERT_TRUE(info.write());  // a save of the file held
    EXPECT_EQ(locks.held, std::set<std::string>{first});

    // A file that cannot be opened leaves the lock where it was.
    writeAll(dir.file("short.dat"), {1, 2, 3});
    EXPECT_EQ(info.openFile(dir.file("short.dat")), kReadRefused);
    EXPECT_EQ(locks.held, std::set<std::string>{first});

    // Opening another file releases the first lock, as the single-element set shows.
    ASSERT_EQ(info.openFile(second), kReadLoaded);
    EXPECT_EQ(locks.held, std::set<std::string>{second});

    // A folder where no lock file can be made does not stop the work.
    const std::string plain = save("plain.dat");
    locks.readOnly.insert(plain);
    // kNoLock still lets the open succeed. The lock on second.dat is released and none is taken in
    // its place.
    ASSERT_EQ(info.openFile(plain), kReadLoaded);
    EXPECT_TRUE(locks.held.empty());

    ASSERT_TRUE(info.saveAs(first));
    EXPECT_EQ(locks.held, std::set<std::string>{first});
    // Renaming to an unsaved name releases the lock on first.dat.
    info.setFileName("Untitled");  // New, or an image read from the radio
    EXPECT_TRUE(locks.held.empty());
}

TEST_F(DataFileTest, TuningDataRoundTripAndShape) {
    std::array<uint8_t, kTuningDataSize> tuning;
    for (size_t i = 0; i < tuning.size(); ++i) tuning[i] = static_cast<uint8_t>(i);
    CFileInfo info(data, systemFileSystem());
    info.chooseKey = [] { return uint8_t{77}; };
    info.setPath(dir.file("align.tun"));
    ASSERT_TRUE(info.writeTuningData(tuning));
    const std::vector<uint8_t> file = readAll(dir.file("align.tun"));
    // The 337-byte tuning file carries "DLU310RTUNE" as its identifier, the key at index 114 and
    // an all-0xFF password field.
    ASSERT_EQ(file.size(), 337u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 11), "DLU310RTUNE");
    EXPECT_EQ(file[114], 77);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 27, file.begin() + 33),
              std::vector<uint8_t>(6, 0xFF));

    std::array<uint8_t, kTuningDataSize> back{};
    ASSERT_TRUE(info.readTuningData(back));
    EXPECT_EQ(back, tuning);

    // A data file is not tuning data, and a tuning file one byte short is refused.
    info.setPath(save("data.dat"));
    // A data file is refused as tuning data, and its identifier appears in x.
    EXPECT_FALSE(info.readTuningData(back));
    EXPECT_EQ(info.code, kFileUnreadable);
    EXPECT_EQ(info.message.x, "DLU310R");
    writeAll(dir.file("cut.tun"), std::vector<uint8_t>(file.begin(), file.end() - 1));
    info.setPath(dir.file("cut.tun"));
    EXPECT_FALSE(info.readTuningData(back));
    // A failed read leaves the output array as it was.
    EXPECT_EQ(back, tuning);
}

// The file says which radio it came from: the serial block follows the
// 337 bytes, scrambled like the body; a file of 337 bytes has none.
TEST_F(DataFileTest, TuningDataFileKeepsTheRadiosSerialBlock) {
    std::array<uint8_t, kTuningDataSize> tuning;
    tuning.fill(0x33);
    std::array<uint8_t, 32> serial;
    // A 32-byte block of 0xFF, with the name at 0 and the number at 16.
    serial.fill(0xFF);
    const std::string name = "LM-4402H", number = "SIM00000001";
    std::copy(name.begin(), name.end(), serial.begin());
    std::copy(number.begin(), number.end(), serial.begin() + 16);
    CFileInfo info(data, systemFileSystem());
    info.chooseKey = [] { return uint8_t{77}; };
    info.setPath(dir.file("serial.tun"));
    ASSERT_TRUE(info.writeTuningData(tuning, serial));
    const std::vector<uint8_t> file = readAll(dir.file("serial.tun"));
    ASSERT_EQ(file.size(), 337u + 32u);
    // The block starts right after the 337 bytes: 'L' XOR 77 at index 337, and the trailing 0xFF
    // XOR 77 at index 368.
    EXPECT_EQ(file[337], 'L' ^ 77);
    EXPECT_EQ(file[337 + 31], 0xFF ^ 77);

    std::array<uint8_t, kTuningDataSize> back{};
    std::array<uint8_t, 32> serialBack{};
    ASSERT_TRUE(info.readTuningData(back, &serialBack));
    EXPECT_EQ(back, tuning);
    EXPECT_EQ(serialBack, serial);

    writeAll(dir.file("bare.tun"), std::vector<uint8_t>(file.begin(), file.begin() + 337));
    info.setPath(dir.file("bare.tun"));
    // A file with no serial block still reads, and it fills the serial output with 0xFF.
    ASSERT_TRUE(info.readTuningData(back, &serialBack));
    EXPECT_EQ(back, tuning);
    std::array<uint8_t, 32> none;
    none.fill(0xFF);
    EXPECT_EQ(serialBack, none);
}

TEST_F(DataFileTest, PreviewShowsTheEmbeddedMessageOfDataFilesOnly) {
    const std::string line1 = "HELLO";
    // The 64 bytes from 0x1D40 hold two lines, the second starting at 0x1D60. The 0xFF bytes
    // around and between the written characters do not appear in the preview.
    for (int i = 0; i < 64; ++i) data.writeByte(0x1D40 + i, 0xFF);
    for (size_t i = 0; i < line1.size(); ++i)
        data.writeByte(0x1D40 + 3 + static_cast<int>(i), line1[i]);
    data.writeByte(0x1D60, 'A');
    data.writeByte(0x1D7F, 'Z');
    // A key other than 0 checks that the preview unscrambles the bytes it reads.
    const std::string path = save("preview.dat", 0x41);
    CFileInfo info(data, systemFileSystem());
    MessagePreview p = info.peekMessageTexts(path);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.line1, "HELLO");
    EXPECT_EQ(p.line2, "AZ");

    const std::vector<uint8_t> file = readAll(path);
    writeAll(dir.file("short.dat"), std::vector<uint8_t>(file.begin(), file.begin() + 8000));
    std::vector<uint8_t> foreign = file;
    foreign[0] = 'X';
    writeAll(dir.file("foreign.dat"), foreign);
    fs::create_directory(dir.file("folder.dat"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.dat").c_str(), 0600), 0);
    // The cases are too short, a foreign identifier, a directory, a named pipe and a missing file.
    // Opening a FIFO for reading ordinarily blocks until a writer appears, so the pipe case would
    // hang unless the preview avoids such an open.
    for (const char* name : {"short.dat", "foreign.dat", "folder.dat", "pipe.dat", "missing.dat"}) {
        SCOPED_TRACE(name);
        p = info.peekMessageTexts(dir.file(name));
        EXPECT_FALSE(p.ok);
        EXPECT_TRUE(p.line1.empty() && p.line2.empty());
    }
}


// The copy kept of every read: a data file named by model and time in the
// backups folder, never over an existing one.

// "LM4402HV_20261213-190107" and what follows it, or nullopt for another name.
std::optional<std::string> backupEnding(const std::string& path) {
    // The name must start with "LM4402HV_", eight digits, '-' and six digits: 9 + 8 + 1 + 6 = 24
    // characters. Whatever follows, such as ".dat" or "-2.dat", is returned.
    const std::string name = fileNameOf(path);
    if (name.size() < 24 || !std::regex_match(name.substr(0, 24),
                                              std::regex("LM4402HV_[0-9]{8}-[0-9]{6}")))
        return std::nullopt;
    return name.substr(24);
}

// The machine's file system, except that the names in `taken` read as
// existing, so the collision suffix can be staged without racing the clock.
class TakenNamesFileSystem : public StagedFileSystem {
  public:
    // A backup name whose ending is listed in taken reads as existing. Every other path is checked
    // on disk, and free space comes from the StagedFileSystem default.
    bool exists(const std::string& p) const override {
        const auto ending = backupEnding(p);
        if (ending && std::find(taken.begin(), taken.end(), *ending) != taken.end()) return true;
        return StagedFileSystem::exists(p);
    }
    std::vector<std::string> taken;
};

TEST_F(DataFileTest, ReadBackupHoldsTheRadiosBytesUnderAFreeName) {
    for (int i = 0; i < 64; ++i) data.writeByte(0x1D40 + i, static_cast<uint8_t>(0xA0 + i));
    struct Case {
        std::vector<std::string> taken;
        std::string ending;
    };
    // Each taken ending moves the choice to the next suffix: with none taken ".dat", with ".dat"
    // taken "-2.dat", with both taken "-3.dat".
    const Case cases[] = {{{}, ".dat"}, {{".dat"}, "-2.dat"}, {{".dat", "-2.dat"}, "-3.dat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        TakenNamesFileSystem files;
        files.taken = c.taken;
        // The backups folder does not exist yet. The checks below show that keep creates it and
        // places the file there.
        FolderReadBackup backup(dir.file("backups"), files);
        backup.keep(data.image());
        const std::string path = backup.lastPath();
        ASSERT_FALSE(path.empty()) << messageText(backup.problem());
        EXPECT_TRUE(backup.problem().empty());
        EXPECT_EQ(folderOf(path), dir.file("backups/"));
        EXPECT_EQ(backupEnding(path), c.ending) << path;

        CRadioData kept;
        CFileInfo info(kept, systemFileSystem());
        info.setPath(path);
        ASSERT_EQ(info.read(), kReadLoaded) << messageText(info.message);
        EXPECT_EQ(kept.image(), data.image());
        // Removing the backup leaves the folder empty for the next case.
        fs::remove(path);
    }
}

// A backup that cannot be written (its folder would lie under a file) says
// why and leaves nothing behind; the read it belongs to goes on.
TEST_F(DataFileTest, ReadBackupThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    writeAll(dir.file("plain"), {1, 2, 3});
    // No folder can be made under a regular file, so keep fails. lastPath stays empty, problem
    // carries the reason, and the file is left intact.
    FolderReadBackup backup(dir.file("plain/backups"), systemFileSystem());
    backup.keep(data.image());
    EXPECT_EQ(backup.lastPath(), "");
    EXPECT_FALSE(backup.problem().empty());
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain"});
    EXPECT_EQ(readAll(dir.file("plain")), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace dlu
