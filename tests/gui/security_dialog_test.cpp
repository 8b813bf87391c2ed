/*
 * Drives the password dialog and the lock behind it. Each test builds a lock over an in-memory
 * settings store with scrambled credentials, then scripts the modal dialogs with a ModalDriver,
 * whose handlers are used in order as each dialog opens. A MessageLog records the messages shown
 * and answers any questions from its preset answers, and the tests check what it recorded. They
 * cover the startup prompt's three tries, the boxes each mode shows, the digit-only entry,
 * refusals on OK, a data file stamped on save and asked for on open, a stamp with no keyring, a
 * store that refuses the digits, and protected settings that need the current password first.
 */
#include "app/qt/security_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>

#include "modal_driver.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"
#include "platform/scrambled_settings_credentials.h"
#include "system/settings_store.h"

namespace dlu {
namespace {

using test::MessageLog;
using test::ModalDriver;

// Replaces the password box's text with the entry and clicks OK; a widget that is not the security
// dialog fails the test and returns before any typing.
void typeAndOk(QWidget* widget, const QString& entry) {
    auto* dialog = qobject_cast<CSecurityDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    dialog->passwordBox()->clear();
    QTest::keyClicks(dialog->passwordBox(), entry);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
}

// One in-memory settings store backs both the credentials and the lock, so a test can inspect
// settings.values for what the lock stored.
class SecurityDialogTest : public ::testing::Test {
  protected:
    SecurityDialogTest() { lock.rounds = 8; }
    MemorySettings settings;
    ScrambledSettingsCredentials credentials{settings};
    CSecurityLock lock{settings, credentials};
    MessageLog log;
};

TEST_F(SecurityDialogTest, StartupPromptEndsTheProgramAfterThreeWrongEntries) {
    // Sets password 4711 on the lock before the startup prompt runs.
    ASSERT_TRUE(lock.apply(true, false, "4711"));
    {
        // One handler serves the whole prompt: the same dialog takes all three entries and reports
        // each mismatch, and the third mismatch closes it.
        ModalDriver driver({[](QWidget* w) {
            for (const char* entry : {"1", "22", "333"}) typeAndOk(w, entry);
            EXPECT_FALSE(w->isVisible());  // closed by the third mismatch itself
        }});
        EXPECT_FALSE(runStartupLock(lock));
        EXPECT_TRUE(driver.finished());
    }
    // Each wrong entry gives one error message with the stop icon, three in all.
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>(3, kTextWrongPassword)));
    EXPECT_EQ(log.messages[0].captionId, kCaptionError);
    EXPECT_EQ(log.messages[0].style & kMsgIconMask, kMsgIconStop);

    log.messages.clear();
    // Two misses and then 4711 let the program start, and only the two misses are reported.
    ModalDriver driver({[](QWidget* w) {
        for (const char* entry : {"1", "22", "4711"}) typeAndOk(w, entry);
    }});
    EXPECT_TRUE(runStartupLock(lock));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(log.messages.size(), 2u);
}

TEST_F(SecurityDialogTest, PromptModesHideTheSettings) {
    // The data file prompt shows only the masked password box; the settings boxes and the
    // confirmation stay hidden.
    CSecurityDialog dialog(CSecurityDialog::kDataFileMode);
    dialog.show();
    EXPECT_FALSE(dialog.startupLockBox()->isVisible());
    EXPECT_FALSE(dialog.dataFileBox()->isVisible());
    EXPECT_FALSE(dialog.confirmBox()->isVisible());
    EXPECT_TRUE(dialog.passwordBox()->isVisible());
    EXPECT_EQ(dialog.passwordBox()->echoMode(), QLineEdit::Password);
}

TEST_F(SecurityDialogTest, ClearingThePasswordEmptiesAndDisablesTheConfirmation) {
    CSecurityDialog dialog(CSecurityDialog::kSettingsMode);
    dialog.show();
    // The confirmation is disabled until there is a password, and it is emptied when the password
    // is cleared.
    EXPECT_FALSE(dialog.confirmBox()->isEnabled());
    QTest::keyClicks(dialog.passwordBox(), "12");
    EXPECT_TRUE(dialog.confirmBox()->isEnabled());
    QTest::keyClicks(dialog.confirmBox(), "12");
    dialog.passwordBox()->clear();
    EXPECT_FALSE(dialog.confirmBox()->isEnabled());
    EXPECT_TRUE(dialog.confirmBox()->text().isEmpty());
    // Only digits, at most six.
    QTest::keyClicks(dialog.passwordBox(), "1a2345678");
    // The letter is dropped and the seventh and eighth digits are refused, so 1a2345678 keeps
    // 123456.
    EXPECT_EQ(dialog.passwordBox()->text(), "123456");
}

TEST_F(SecurityDialogTest, SettingsOkRefusesAMissingPasswordAndStaysOpen) {
    CSecurityDialog dialog(CSecurityDialog::kSettingsMode);
    dialog.show();
    // Ticking the startup lock with no password makes OK show kTextEnterPassword and keep the
    // dialog open; a confirmation of 13 for 12 then gives kTextConfirmDiffers.
    dialog.startupLockBox()->setChecked(true);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(log.texts(), std::vector<uint32_t>{kTextEnterPassword});
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(dialog.passwordBox(), "12");
    QTest::keyClicks(dialog.confirmBox(), "13");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(log.texts().back(), kTextConfirmDiffers);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SecurityDialogTest, DataFileSettingStampsTheNextSavedFile) {
    namespace fs = std::filesystem;
    // The saved file goes into its own temporary folder, which is removed at the end.
    const fs::path dir = fs::temp_directory_path() / "dlu-security-gui";
    fs::create_directories(dir);
    CRadioData image;
    image.newImage(modelEntry(0).identity(), 1, true);
    CFileInfo file(image, systemFileSystem());
    file.setPath((dir / "stamped.dat").string());

    // Yes to the question about keeping the stamp digits in the settings lets the data file
    // setting through.
    log.answers[kOwnStampInSettingsQuestion] = kAnswerYes;
    ModalDriver driver({[](QWidget* w) {
        auto* dialog = qobject_cast<CSecurityDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->passwordBox()->text().isEmpty());
        // A new lock opens the settings with an empty password box; ticking the data file box with
        // 357 confirmed sets the flag and leaves the startup lock off.
        dialog->dataFileBox()->setChecked(true);
        QTest::keyClicks(dialog->passwordBox(), "357");
        QTest::keyClicks(dialog->confirmBox(), "357");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }});
    ASSERT_TRUE(runSecuritySettings(nullptr, lock, &file));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(log.texts(), std::vector<uint32_t>{kOwnStampInSettingsQuestion});
    EXPECT_TRUE(lock.dataFileFlag());
    EXPECT_FALSE(lock.startupLock());
    // The next write stamps the header: the scrambled digits at kFilePasswordOffset unscramble
    // back to 357.
    ASSERT_TRUE(file.write());
    EXPECT_TRUE(headerHasPassword(file.header));
    EXPECT_EQ(
        unscrambleFilePassword(
            std::span<const uint8_t>(file.header).subspan(kFilePasswordOffset, kFilePasswordSize)),
        "357");

    // Opening it asks through the data file prompt.
    CRadioData target;
    // Reading the file back goes through SecurityDialogFilePrompt, which opens the dialog with a
    // note naming the file; the right digits load it.
    SecurityDialogFilePrompt prompt;
    CFileInfo reader(target, systemFileSystem());
    reader.setPasswordPrompt(&prompt);
    ModalDriver answer({[](QWidget* w) {
        // The prompt names the file and says why it asks.
        auto* dialog = qobject_cast<CSecurityDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->note()->isVisibleTo(dialog));
        EXPECT_EQ(dialog->note()->text().toStdString(),
                  "\"stamped.dat\" was saved with a data file password. Enter that password to "
                  "open the file.");
        typeAndOk(w, "357");
    }});
    EXPECT_EQ(reader.openFile(file.fullPath()), kReadLoaded);
    EXPECT_TRUE(answer.finished());
    fs::remove_all(dir);
}

// Without a keyring the digits would go into the settings file: the dialog
// says so, and switching the stamp on asks first; No keeps it off.
TEST_F(SecurityDialogTest, StampWithoutAKeyringSaysWhereTheDigitsGoAndAsks) {
    // The settings store is emptied and No is preset as the answer to the stamp question.
    settings.values.clear();
    log.answers[kOwnStampInSettingsQuestion] = kAnswerNo;
    ModalDriver driver({[](QWidget* w) {
        auto* dialog = qobject_cast<CSecurityDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->note()->isVisibleTo(dialog));
        const std::string note = dialog->note()->text().toStdString();
        EXPECT_NE(note.find("kept in the settings file Backup/DataFileKey."), std::string::npos)
            << note;
        EXPECT_NE(note.find("not encrypted"), std::string::npos) << note;
        dialog->dataFileBox()->setChecked(true);
        QTest::keyClicks(dialog->passwordBox(), "135");
        QTest::keyClicks(dialog->confirmBox(), "135");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }});
    // With No, the run ends false, the flag stays off and nothing reaches the settings; the
    // question carries the settings key as its argument.
    EXPECT_FALSE(runSecuritySettings(nullptr, lock));
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(log.texts(), std::vector<uint32_t>{kOwnStampInSettingsQuestion});
    EXPECT_EQ(log.messages[0].x, "Backup/DataFileKey");
    EXPECT_FALSE(lock.dataFileFlag());
    EXPECT_TRUE(settings.values.empty());  // nothing stored
}

// A keyring that will not take the digits is not passed over in silence.
TEST_F(SecurityDialogTest, ARefusedStoreIsReported) {
    // A store that reports system protection but loads nothing and refuses every save.
    struct Refusing final : CredentialStore {
        std::optional<std::string> load(const std::string&) const override { return {}; }
        bool save(const std::string&, const std::string&) override { return false; }
        void erase(const std::string&) override {}
        bool protectedBySystem() const override { return true; }
    } refusing;
    CSecurityLock refused(settings, refusing);
    refused.rounds = 8;
    ModalDriver driver({[](QWidget* w) {
        auto* dialog = qobject_cast<CSecurityDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->dataFileBox()->setChecked(true);
        QTest::keyClicks(dialog->passwordBox(), "246");
        QTest::keyClicks(dialog->confirmBox(), "246");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }});
    // No question is asked here; the one message is the notice that the digits were not kept,
    // while the lock still holds 246 for this run.
    ASSERT_TRUE(runSecuritySettings(nullptr, refused));
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].textId, stampNotKeptNotice().textId);
    EXPECT_EQ(refused.dataFileDigits(), "246");  // this run still stamps
}

TEST_F(SecurityDialogTest, ChangingProtectedSettingsAsksForTheCurrentPassword) {
    // With both settings on and password 8642, changing the settings first asks for the current
    // password; three misses end the run and leave every stored value unchanged.
    ASSERT_TRUE(lock.apply(true, true, "8642"));
    const std::map<std::string, std::string> before = settings.values;
    ModalDriver driver({[](QWidget* w) {
        for (const char* entry : {"1", "2", "3"}) typeAndOk(w, entry);
    }});
    EXPECT_FALSE(runSecuritySettings(nullptr, lock));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(settings.values, before);
    EXPECT_TRUE(lock.startupLock());

    // The right password leads to the settings, which here switch it all off.
    ModalDriver again({[](QWidget* w) { typeAndOk(w, "8642"); },
                       [](QWidget* w) {
                           // After the prompt takes 8642, this second handler gets the settings
                           // dialog with the startup lock ticked and no digits shown.
                           auto* dialog = qobject_cast<CSecurityDialog*>(w);
                           ASSERT_NE(dialog, nullptr);
                           EXPECT_EQ(dialog->mode(), CSecurityDialog::kSettingsMode);
                           EXPECT_TRUE(dialog->startupLockBox()->isChecked());
                           EXPECT_TRUE(dialog->passwordBox()->text().isEmpty());
                           dialog->startupLockBox()->setChecked(false);
                           dialog->dataFileBox()->setChecked(false);
                           QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                       }});
    // Unticking both boxes and pressing OK removes the password and the startup lock.
    EXPECT_TRUE(runSecuritySettings(nullptr, lock));
    EXPECT_TRUE(again.finished());
    EXPECT_FALSE(lock.hasPassword());
    EXPECT_FALSE(lock.startupLock());
}

}  // namespace
}  // namespace dlu
