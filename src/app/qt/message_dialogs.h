#pragma once
// The message write dialog (the radio's message code before the two password
// message lines are sent) and the message code dialog (whether the radio
// holds a code, and its change). Codes are typed into masked fields only;
// the code the radio holds is never shown.

#include <QDialog>

#include "link/message_password.h"

namespace dlu {

class CInputCharEdit;

class MessageWriteDialog : public QDialog {
  public:
    MessageWriteDialog(CMessageWrite& procedure, QWidget* parent = nullptr);
    CInputCharEdit* edit() const { return edit_; }
    void accept() override;
    void reject() override;

  private:
    CMessageWrite& procedure_;
    CInputCharEdit* edit_;
};

class MessageCodeDialog : public QDialog {
  public:
    MessageCodeDialog(CMessageCode& procedure, QWidget* parent = nullptr);
    CInputCharEdit* oldEdit() const { return old_; }
    CInputCharEdit* newEdit() const { return new_; }
    CInputCharEdit* confirmEdit() const { return confirm_; }
    QPushButton* writeButton() const { return write_; }
    void write();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void resetOldCode();

    CMessageCode& procedure_;
    CInputCharEdit* old_;
    CInputCharEdit* new_;
    CInputCharEdit* confirm_;
    QPushButton* write_;
};

// The Write and Password buttons of the message window: each runs its
// procedure's opening exchange and shows its dialog only when it has
// something to ask.
void runMessageWrite(QWidget* parent, CRadioLink& link, const CRadioData& data);
void runMessageCode(QWidget* parent, CRadioLink& link, const CRadioData& data);

}  // namespace dlu
