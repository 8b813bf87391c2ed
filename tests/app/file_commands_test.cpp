/*
 * Drives FileCommands, the New, Open, Open Recent, Save, Save As and Close commands, against a
 * scripted user interface and a real temporary folder. FakeUi answers each message box by its text
 * ID, defaulting to OK, and hands the save dialog paths from a queue and the open dialog one fixed
 * path. It records every message it was asked and every name offered to the save dialog. The
 * fixture starts each test with an unmodified image named untitled.dat in the folder. Tests then
 * check which questions come and in what order, what ends up on disk, and whether the image and
 * its modified flag survive a cancel or a failure.
 */
#include "app/file_commands.h"
#include "system/settings_store.h"
#include "app/security_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/posix/posix_file_system.h"
#include "model/channels.h"
#include "model/own_texts.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Answers message boxes by text ID and hands out scripted file names.
class FakeUi : public FileCommandsUi {
  public:
    // Any text ID without a scripted answer returns kAnswerOk, so an unscripted question counts as
    // accepted.
    int ask(const Message& m) override {
        asked.push_back(m);
        auto it = answers.find(m.textId);
        return it == answers.end() ? kAnswerOk : it->second;
    }
    std::optional<std::string> chooseOpenFile(const std::string&) override { return openPath; }
    // Records the default name offered. An empty queue returns nullopt, which the commands take as
    // a cancelled dialog.
    std::optional<std::string> chooseSaveFile(const std::string&,
                                              const std::string& name) override {
        saveDialogNames.push_back(name);
        if (savePaths.empty()) return std::nullopt;
        std::string p = savePaths.front();
        savePaths.pop_front();
        return p;
    }
    void commitPendingEdit() override {}
    // Only counts calls, so tests can check whether a command replaced the open windows.
    void closeAllWindows() override { ++closes; }
    void resetWindows() override { ++resets; }
    void updateTitle() override {}

    std::vector<uint32_t> askedIds() const {
        std::vector<uint32_t> ids;
        for (const Message& m : asked) ids.push_back(m.textId);
        return ids;
    }

    std::map<uint32_t, int> answers;
    std::vector<Message> asked;
    std::optional<std::string> openPath;
    std::deque<std::string> savePaths;
    std::vector<std::string> saveDialogNames;
    int closes = 0, resets = 0;
};

class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "dlu-filecmd-XXXXXX").string();
        dir = ::mkdtemp(templ.data());
        // markSaved after newImage makes every test start with modified() false.
        data.newImage(kFallbackIdentity, 1, true);
        data.markSaved();
        file.setFolder(dir.string());
        file.setFileName("untitled.dat");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // An edit the user has not saved yet.
    void modify() { data.writeByte(0x1D40, data.readByte(0x1D40) ^ 0x5A); }

    fs::path dir;
    CRadioData data;
    CFileInfo file{data, systemFileSystem()};
    FakeUi ui;
    // cmd is declared after data, file and ui, so the objects it refers to are constructed before
    // it and destroyed after it.
    FileCommands cmd{data, file, ui};
};

// A file that should carry the data file password but cannot is saved only
// when the user says so, by Save and by Save As alike.
TEST_F(FileCommandsTest, AnUnstampedSaveIsAskedFirst) {
    // The same CFileInfo is shared with a fresh FakeUi and FileCommands for each pass.
    file.setStampUnavailable(true);
    const uint32_t kQuestion = saveUnstampedQuestion().textId;
    for (bool viaSaveAs : {false, true}) {
        SCOPED_TRACE(viaSaveAs ? "Save As" : "Save");
        const std::string name = viaSaveAs ? "as.dat" : "untitled.dat";
        FakeUi local;
        local.answers[kQuestion] = kAnswerNo;
        local.savePaths = {path(name)};
        FileCommands commands(data, file, local);
        modify();
        // Answering No returns false before any dialog opens, so nothing is written, no save name
        // is offered and the image stays modified.
        EXPECT_FALSE(viaSaveAs ? commands.saveAs() : commands.save());
        ASSERT_EQ(local.asked.size(), 1u);
        EXPECT_EQ(local.asked[0].textId, saveUnstampedQuestion().textId);
        EXPECT_FALSE(fs::exists(path(name)));
        EXPECT_TRUE(local.saveDialogNames.empty());
        EXPECT_TRUE(data.modified());

        local.asked.clear();
        local.answers[kQuestion] = kAnswerYes;
        EXPECT_TRUE(viaSaveAs ? commands.saveAs() : commands.save());
        EXPECT_TRUE(fs::exists(path(name)));
        EXPECT_FALSE(data.modified());
    }
    // With the stamp at hand nothing is asked.
    file.setStampUnavailable(false);
    modify();
    // untitled.dat, written in the first pass, already exists, so the stamped save asks only the
    // overwrite question.
    ui.answers[kTextOverwrite] = kAnswerOk;
    EXPECT_TRUE(cmd.save());
    EXPECT_EQ(ui.askedIds(), std::vector<uint32_t>{kTextOverwrite});
}

// The unsaved changes come first, then the question about the model's
// default data.
TEST_F(FileCommandsTest, NewOnModifiedImageAsksSaveChangesFirstAndYesRunsSaveAs) {
    modify();
    ui.answers[kTextSaveChanges] = kAnswerYes;
    ui.savePaths = {path("kept.dat")};
    EXPECT_TRUE(cmd.newImage());
    EXPECT_EQ(ui.askedIds(), (std::vector<uint32_t>{kTextSaveChanges, kTextNewImage}));
    // The New question uses OK/Cancel, a warning icon and the second button as default.
    EXPECT_EQ(ui.asked[1].style, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
    EXPECT_EQ(ui.asked[0].x, "untitled.dat");
    EXPECT_TRUE(fs::exists(path("kept.dat")));  // Save As, not Save
    EXPECT_FALSE(fs::exists(path("untitled.dat")));
    EXPECT_FALSE(data.modified());
    EXPECT_EQ(ui.resets, 1);
}

// Whatever stops the save-changes prompt must leave the unsaved image in place.
TEST_F(FileCommandsTest, SaveChangesPromptNeverDropsAnUnsavedImage) {
    struct Case {
        const char* name;
        int answer;
        std::deque<std::string> savePaths;  // empty: the Save As dialog is cancelled
        bool goesOn;
    };
    const Case cases[] = {
        {"No discards", kAnswerNo, {}, true},
        {"Cancel", kAnswerCancel, {}, false},
        {"Yes, Save As cancelled", kAnswerYes, {}, false},
        {"Yes, Save As fails", kAnswerYes, {"/nonexistent-dir/x.dat"}, false},
        {"Yes, saved", kAnswerYes, {"saved.dat"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.newImage(kFallbackIdentity, 1, true);
        data.markSaved();
        modify();
        const Image edited = data.image();
        const std::string nameBefore = file.fileName();
        FakeUi local;
        local.answers[kTextSaveChanges] = c.answer;
        // Relative names are joined to the scratch folder. The absolute path names a folder that
        // does not exist, so that write fails.
        for (const std::string& p : c.savePaths)
            local.savePaths.push_back(p[0] == '/' ? p : path(p));
        FileCommands commands(data, file, local);
        EXPECT_EQ(commands.newImage(), c.goesOn);
        if (!c.goesOn) {
            EXPECT_EQ(data.image(), edited);
            EXPECT_TRUE(data.modified());
            EXPECT_EQ(local.closes, 0);
        } else {
            EXPECT_FALSE(data.modified());
        }
        // Only the case in which Save As fails has one path and does not go on.
        if (c.savePaths.size() == 1 && !c.goesOn) {
            // The failed write is reported and the old name stays.
            EXPECT_EQ(local.asked.back().captionId, kCaptionError);
            EXPECT_EQ(file.fileName(), nameBefore);
        }
    }
}

TEST_F(FileCommandsTest, SaveAsRefusesANameOf37CharactersAndAsksAgain) {
    // Without the ".dat" ending the stems are 33 and 32 characters, and the refusal message names
    // 32.
    std::string longName = std::string(33, 'a') + ".dat";  // 37 characters
    std::string okName = std::string(32, 'b') + ".dat";    // 36 characters
    ui.savePaths = {path(longName), path(okName)};
    EXPECT_TRUE(cmd.saveAs());
    ASSERT_EQ(ui.askedIds(), std::vector<uint32_t>{kTextNameTooLong});
    EXPECT_EQ(ui.asked[0].x, "32");
    EXPECT_EQ(ui.asked[0].captionId, kCaptionError);
    EXPECT_EQ(ui.asked[0].style, kMsgOk | kMsgIconStop);
    // The second dialog is offered the refused name.
    EXPECT_EQ(ui.saveDialogNames, (std::vector<std::string>{"untitled.dat", longName}));
    EXPECT_FALSE(fs::exists(path(longName)));
    EXPECT_TRUE(fs::exists(path(okName)));
    EXPECT_EQ(file.fileName(), okName);
}

TEST_F(FileCommandsTest, SaveWritesTheCurrentNameAndAsksBeforeOverwriting) {
    modify();
    EXPECT_TRUE(cmd.save());
    EXPECT_TRUE(ui.asked.empty());  // nothing there yet
    EXPECT_TRUE(fs::exists(path("untitled.dat")));
    EXPECT_FALSE(data.modified());

    modify();
    ui.answers[kTextOverwrite] = kAnswerCancel;
    EXPECT_FALSE(cmd.save());
    EXPECT_EQ(ui.askedIds(), std::vector<uint32_t>{kTextOverwrite});
    EXPECT_EQ(ui.asked[0].x, "untitled.dat");
    EXPECT_TRUE(data.modified());

    ui.answers[kTextOverwrite] = kAnswerOk;
    EXPECT_TRUE(cmd.save());
    EXPECT_FALSE(data.modified());
}

TEST_F(FileCommandsTest, OpenLoadsAFileAndARefusedFileChangesNothing) {
    modify();
    ASSERT_TRUE(cmd.save());
    const Image saved = data.image();
    data.newImage(kFallbackIdentity, 1, true);
    data.markSaved();

    { std::ofstream(path("junk.dat")) << "not a data file"; }
    ui.openPath = path("junk.dat");
    EXPECT_FALSE(cmd.open());
    ASSERT_FALSE(ui.asked.empty());
    EXPECT_EQ(ui.asked.back().captionId, kCaptionError);
    EXPECT_EQ(file.fileName(), "untitled.dat");
    EXPECT_NE(data.image(), saved);
    EXPECT_EQ(ui.closes, 0);
    // A refused open leaves the current image editable.
    EXPECT_FALSE(data.refusesEdits());

    ui.asked.clear();
    ui.openPath = path("untitled.dat");
    EXPECT_TRUE(cmd.open());
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(data.image(), saved);
    EXPECT_FALSE(data.modified());
    // A successful open closes and resets the windows once each.
    EXPECT_EQ(ui.closes, 1);
    EXPECT_EQ(ui.resets, 1);
    EXPECT_FALSE(data.refusesEdits());
}

// A file saved after the user declined the repair opens again, and the
// repair is offered as after a read.
TEST_F(FileCommandsTest, OpenLoadsABrokenChannelMapAndOffersTheRepair) {
    ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, 0, 0, "150.0"));
    data.writeByte(recordOffset(findRecord(data, 0, 0)), 9);  // the record names another slot
    // The map check fails, yet the Save below still writes the image.
    ASSERT_FALSE(checkChannelMap(data).ok());
    ASSERT_TRUE(cmd.save());
    const Image broken = data.image();
    data.newImage(kFallbackIdentity, 1, true);
    data.markSaved();

    ui.openPath = path("untitled.dat");
    // No keeps the broken image exactly as read, and unmodified.
    ui.answers[kOwnMapRepairQuestion] = kAnswerNo;
    EXPECT_TRUE(cmd.open());
    ASSERT_EQ(ui.askedIds(), std::vector<uint32_t>{kOwnMapRepairQuestion});
    EXPECT_EQ(ui.asked[0].style, kMsgYesNo | kMsgIconWarning);
    const std::string question = messageText(ui.asked[0]);
    EXPECT_NE(question.find("points to a record of another channel"), std::string::npos)
        << question;
    EXPECT_NE(question.find("Repair the channel map now?"), std::string::npos) << question;
    EXPECT_EQ(data.image(), broken);
    EXPECT_FALSE(data.modified());

    ui.asked.clear();
    ui.answers[kOwnMapRepairQuestion] = kAnswerYes;
    EXPECT_TRUE(cmd.open());
    EXPECT_EQ(ui.askedIds(), std::vector<uint32_t>{kOwnMapRepairQuestion});
    EXPECT_TRUE(checkChannelMap(data).ok());
    EXPECT_TRUE(data.modified());  // the repaired map is a change to save
}

TEST_F(FileCommandsTest, NewKeepsAnIdentityOutsideTheModelList) {
    Identity id = kFallbackIdentity;
    // Changing byte 7 gives an identity that findModel cannot find.
    id[7] = 'Q';
    ASSERT_LT(findModel(id), 0);
    for (size_t i = 0; i < id.size(); ++i) data.writeByte(kIdentityOffset + int(i), id[i]);
    // Rebuilds the model state from the identity bytes just written directly.
    data.deriveModelState();
    modify();
    data.markSaved();

    // New keeps the identity, including the changed byte 7.
    EXPECT_TRUE(cmd.newImage());
    const Identity after = data.identity();
    EXPECT_TRUE(std::equal(id.begin(), id.begin() + 6, after.begin()));
    EXPECT_EQ(after[7], 'Q');
    EXPECT_FALSE(data.modified());
}

TEST_F(FileCommandsTest, CloseAsksFirstThenTheSaveChangesPrompt) {
    ui.answers[kTextExit] = kAnswerCancel;
    EXPECT_FALSE(cmd.confirmClose());
    // The exit question comes first, with OK/Cancel, a question icon and the confirm caption.
    EXPECT_EQ(ui.asked[0].style, kMsgOkCancel | kMsgIconQuestion);
    EXPECT_EQ(ui.asked[0].captionId, kCaptionConfirm);

    ui.answers[kTextExit] = kAnswerOk;
    EXPECT_TRUE(cmd.confirmClose());  // unmodified: no save question

    modify();
    ui.asked.clear();
    // No save paths are queued, so the Save As dialog returns nothing and closing is refused.
    ui.answers[kTextSaveChanges] = kAnswerYes;  // and the Save As dialog is cancelled
    EXPECT_FALSE(cmd.confirmClose());
    EXPECT_EQ(ui.askedIds(), (std::vector<uint32_t>{kTextExit, kTextSaveChanges}));
}

TEST_F(FileCommandsTest, RecentListFollowsOpenAndSaveAndOffersAMissingFileForRemoval) {
    MemorySettings settings;
    RecentFiles recent(settings);
    cmd.setRecentFiles(&recent);
    using Paths = std::vector<std::string>;

    ASSERT_TRUE(cmd.save());
    ui.savePaths = {path("a.dat")};
    ASSERT_TRUE(cmd.saveAs());
    // The list puts the newest entry first: a.dat from Save As ahead of untitled.dat from Save.
    EXPECT_EQ(recent.paths(), (Paths{path("a.dat"), path("untitled.dat")}));
    { std::ofstream(path("junk.dat")) << "not a data file"; }
    ui.openPath = path("junk.dat");
    EXPECT_FALSE(cmd.open());  // a refused file is not listed
    ui.openPath = path("untitled.dat");
    ASSERT_TRUE(cmd.open());
    EXPECT_EQ(recent.paths(), (Paths{path("untitled.dat"), path("a.dat")}));

    // A listed file that is gone: the question, and the list as answered.
    fs::remove(path("a.dat"));
    const Image before = data.image();
    // Either answer leaves openRecent false and the image untouched. No keeps the entry and Yes
    // removes it, which the list check after the loop shows.
    for (int answer : {kAnswerNo, kAnswerYes}) {
        ui.asked.clear();
        ui.answers[kOwnRecentFileMissing] = answer;
        EXPECT_FALSE(cmd.openRecent(path("a.dat")));
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].textId, kOwnRecentFileMissing);
        EXPECT_EQ(ui.asked[0].x, path("a.dat"));
        EXPECT_EQ(ui.asked[0].style, kMsgYesNo | kMsgIconQuestion);
        EXPECT_EQ(data.image(), before);
    }
    EXPECT_EQ(recent.paths(), Paths{path("untitled.dat")});

    // One that is there opens like Open, after the save-changes prompt.
    modify();
    ui.asked.clear();
    ui.answers[kTextSaveChanges] = kAnswerNo;
    // The existing entry asks only the save-changes question. No discards the edit, and
    // untitled.dat loads, matching the image captured right after it was last opened.
    EXPECT_TRUE(cmd.openRecent(path("untitled.dat")));
    EXPECT_EQ(ui.askedIds(), std::vector<uint32_t>{kTextSaveChanges});
    EXPECT_EQ(data.image(), before);
    EXPECT_FALSE(data.modified());
}

}  // namespace
}  // namespace dlu
