#pragma once
// The security dialog in its three modes: the settings of the password lock,
// the start-up prompt and the data file prompt. The stored password is never
// shown: the settings mode starts with empty password boxes, and changing
// the settings of a protected program first asks for the current password.

#include <QDialog>
#include <optional>
#include <string>

#include "app/data_file.h"
#include "app/security_lock.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dlu {

class CSecurityDialog : public QDialog {
    Q_OBJECT
  public:
    enum Mode { kSettingsMode, kStartupMode, kDataFileMode };
    explicit CSecurityDialog(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // Settings mode: the flags as stored.
    void setFlags(bool startupLock, bool dataFile);
    bool startupLock() const;
    bool dataFile() const;
    std::string password() const;

    // A line above the password box: which file asks, and why.
    void setNote(const QString& text);
    QLabel* note() const { return note_; }

    // Prompt modes: what an entry is compared with; the outcome once closed.
    void setCheck(PasswordCheck check);
    PromptResult promptResult() const { return result_; }

    QLineEdit* passwordBox() const { return password_; }
    QLineEdit* confirmBox() const { return confirm_; }
    QCheckBox* startupLockBox() const { return lockBox_; }
    QCheckBox* dataFileBox() const { return dataFileBox_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }

    void accept() override;
    void reject() override;

  private:
    void passwordEdited(const QString& text);

    Mode mode_;
    QCheckBox* lockBox_ = nullptr;
    QCheckBox* dataFileBox_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* confirmLabel_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QLabel* note_ = nullptr;
    std::optional<PasswordPrompt> prompt_;
    PromptResult result_ = PromptResult::kCancelled;
};

// Command 32883: asks for the current password when one is set (three tries),
// then shows the settings; on OK stores them at once and passes the digits
// to stamp on to `fileInfo` (when given). True when the settings changed.
bool runSecuritySettings(QWidget* parent, CSecurityLock& lock, CFileInfo* fileInfo = nullptr);

// Start-up: true when the program may go on (no lock, or the right
// password); false means end without opening a window or writing settings.
bool runStartupLock(const CSecurityLock& lock, QWidget* parent = nullptr);

// The data file prompt that CFileInfo::read asks.
class SecurityDialogFilePrompt final : public DataFilePasswordPrompt {
  public:
    explicit SecurityDialogFilePrompt(QWidget* parent = nullptr) : parent_(parent) {}
    Result askDataFilePassword(const std::string& expected, const std::string& fileName) override;

  private:
    QWidget* parent_;
};

}  // namespace dlu
