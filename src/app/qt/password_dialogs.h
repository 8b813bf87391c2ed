#pragma once
// The radio password dialogs: Input Password (the radio's current password
// before a read or write), Data Password (the passwords an image gives the
// radio) and Password Recovery (the recovery number of the image).
// Passwords are always typed into masked fields and never shown pre-filled.

#include <QDialog>
#include <optional>
#include <string>

#include "link/transfer_ui.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QDialogButtonBox;

namespace dlu {

class CRadioData;
class CInputCharEdit;

// The OK, Cancel (and, with a context, Help) buttons of a password dialog.
QDialogButtonBox* okCancel(QDialog* dialog, int helpContext);
// A filtered edit of at most `limit` characters, masked or not.
CInputCharEdit* passwordEdit(int controlId, uint8_t kind, int limit, QWidget* parent, bool masked);

class InputPasswordDialog : public QDialog {
  public:
    InputPasswordDialog(RadioPassword kind, const std::string& line1, const std::string& line2,
                        QWidget* parent = nullptr);
    // At most six characters of what was typed.
    std::string password() const;
    QLineEdit* edit() const;

    static std::optional<std::string> ask(QWidget* parent, RadioPassword kind,
                                          const std::string& line1, const std::string& line2);

  private:
    CInputCharEdit* edit_;
};

class DataPasswordDialog : public QDialog {
  public:
    // The image's current passwords are kept for the fields the user leaves
    // untouched; they are never put into the fields.
    DataPasswordDialog(const std::string& readPassword, const std::string& overwritePassword,
                       QWidget* parent = nullptr);
    std::string readPassword() const;
    std::string overwritePassword() const;
    CInputCharEdit* readEdit() const { return read_; }
    CInputCharEdit* overwriteEdit() const { return overwrite_; }
    CInputCharEdit* confirmEdit() const { return confirm_; }
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string oldRead_, oldOverwrite_;
    CInputCharEdit* read_;
    CInputCharEdit* overwrite_;
    CInputCharEdit* confirm_;
};

class PasswordRecoveryDialog : public QDialog {
  public:
    explicit PasswordRecoveryDialog(CRadioData& data, QWidget* parent = nullptr);
    CInputCharEdit* edit() const { return edit_; }
    void accept() override;

  private:
    CRadioData& data_;
    CInputCharEdit* edit_;
};

}  // namespace dlu
