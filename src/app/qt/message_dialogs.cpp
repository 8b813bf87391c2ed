/*
 * Drives the two message-code procedures of the message window. runMessageWrite and runMessageCode
 * each build a procedure on the radio link and run its opening exchange under the wait cursor; a
 * dialog opens only if that exchange does not ask to close. The dialogs pass what is typed to the
 * procedure through ok, write or cancel, then act on the returned MessageOutcome: its message is
 * shown when it is not empty, close ends the dialog, and otherwise the fields are reset for
 * another try. Every exchange goes through busy, which also throws away keys typed while it ran.
 */
#include "app/qt/message_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "app/qt/password_dialogs.h"
#include "forms/qt/form_controls.h"
#include "model/code_page.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

// Filter kind given to passwordEdit for every code field here; each field holds at most
// kMessageCodeLength characters.
constexpr uint8_t kInputDigits = 2;
// Help contexts for the two dialogs; the write dialog's context also goes to the Help button that
// okCancel adds.
constexpr int kMessageWriteHelp = 65813;
constexpr int kMessageCodeHelp = 69504;
// Image items holding the two password message lines that runMessageWrite encodes and passes to
// CMessageWrite.
constexpr int kItemPasswordLine1 = 1538;
constexpr int kItemPasswordLine2 = 1539;

// Only a non-empty message is shown, so an outcome can close or keep a dialog without any message.
void showOutcome(QWidget* parent, const MessageOutcome& outcome) {
    if (!outcome.message.empty()) showMessage(parent, outcome.message);
}

// Keys typed while the radio was busy must not act once it is done.
void dropKeyboardInput(QWidget* w) {
    // The exchange ran on the GUI thread, so key presses have queued up; processing them while the
    // widget is disabled makes them land on a disabled widget. The previous enabled state is
    // restored afterwards, so a widget that was already disabled stays disabled.
    const bool enabled = w->isEnabled();
    w->setEnabled(false);
    QCoreApplication::processEvents();
    w->setEnabled(enabled);
}

// Runs one exchange with the radio under the wait cursor.
template <typename F>
MessageOutcome busy(QWidget* w, F&& exchange) {
    // The cursor is restored before the input is drained; with a null w nothing is dropped.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MessageOutcome outcome = exchange();
    QApplication::restoreOverrideCursor();
    if (w) dropKeyboardInput(w);
    return outcome;
}

// The line as the image holds it, in code page bytes.
std::string lineBytes(const CRadioData& data, int item) {
    // A text that encodeCodePage cannot encode becomes an empty string through value_or instead of
    // failing.
    return encodeCodePage(data.getItem(item).text).value_or(std::string());
}

}  // namespace

MessageWriteDialog::MessageWriteDialog(CMessageWrite& procedure, QWidget* parent)
    : QDialog(parent), procedure_(procedure) {
    setWindowTitle(displayText(10023004));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QFormLayout();
    edit_ = passwordEdit(1258, kInputDigits, kMessageCodeLength, this, true);
    auto* label = new QLabel(displayText(10040002), this);
    label->setObjectName("1257");
    label->setBuddy(edit_);
    row->addRow(label, edit_);
    layout->addLayout(row);
    layout->addWidget(okCancel(this, kMessageWriteHelp));
    addHelpKey(this, kMessageWriteHelp);
    edit_->setFocus();
}

// OK sends the typed code to procedure_.ok under the wait cursor. Only an outcome with close set
// ends the dialog; any other outcome empties and refocuses the field so the code can be typed
// again.
void MessageWriteDialog::accept() {
    const MessageOutcome outcome =
        busy(this, [&] { return procedure_.ok(edit_->text().toStdString()); });
    showOutcome(this, outcome);
    if (outcome.close) {
        QDialog::accept();
        return;
    }
    edit_->clear();
    edit_->setFocus();
}

void MessageWriteDialog::reject() {
    // Cancel is reported to the procedure before the dialog closes.
    procedure_.cancel();
    QDialog::reject();
}

// Each of the three masked fields is labelled from a tuple of control id, text id and edit, and
// its label is made its buddy. Write is a default button with the action role, not OK, so pressing
// it does not close the dialog by itself; only Close rejects.
MessageCodeDialog::MessageCodeDialog(CMessageCode& procedure, QWidget* parent)
    : QDialog(parent), procedure_(procedure) {
    setWindowTitle(displayText(10040004));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    old_ = passwordEdit(1948, kInputDigits, kMessageCodeLength, this, true);
    new_ = passwordEdit(1949, kInputDigits, kMessageCodeLength, this, true);
    confirm_ = passwordEdit(1252, kInputDigits, kMessageCodeLength, this, true);
    for (auto [id, text, edit] : {std::tuple{1946, 10040000u, old_}, std::tuple{1947, 10040001u, new_},
                                  std::tuple{1251, 10001031u, confirm_}}) {
        auto* label = new QLabel(displayText(text), this);
        label->setObjectName(QString::number(id));
        label->setBuddy(edit);
        form->addRow(label, edit);
        // Each field sends its keys through eventFilter, so Enter moves focus on instead of
        // pressing Write.
        edit->installEventFilter(this);
    }
    layout->addLayout(form);
    confirm_->setEnabled(false);
    // Confirm is enabled only while the new field holds text, and emptying the new field also
    // clears confirm.
    connect(new_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) confirm_->clear();
        confirm_->setEnabled(!text.isEmpty());
    });

    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(displayText(10040003), QDialogButtonBox::ActionRole);
    write_->setObjectName("4");
    write_->setDefault(true);
    QPushButton* close = buttons->addButton(displayText(10001011), QDialogButtonBox::RejectRole);
    close->setObjectName("1136");
    addHelpButton(this, buttons, kMessageCodeHelp);
    connect(write_, &QPushButton::clicked, this, &MessageCodeDialog::write);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    addHelpKey(this, kMessageCodeHelp);
    // Runs after the procedure's open exchange, so radioHoldsCode already has an answer for the
    // first reset.
    resetOldCode();
}

void MessageCodeDialog::resetOldCode() {
    // The old code is typed each time; with no code in the radio there is
    // nothing to type.
    old_->clear();
    // The old field is enabled only when the procedure reports a code in the radio; focus then
    // goes to it, or to the new field when it is disabled.
    old_->setEnabled(procedure_.radioHoldsCode());
    (old_->isEnabled() ? old_ : new_)->setFocus();
}

// Old, new and confirm go to the procedure in one exchange. close accepts the dialog;
// confirmationDiffers keeps every field as typed, drops Write as the default button and puts focus
// on confirm; any other outcome clears the old code and asks the procedure again whether the radio
// holds one.
void MessageCodeDialog::write() {
    const MessageOutcome outcome = busy(this, [&] {
        return procedure_.write(old_->text().toStdString(), new_->text().toStdString(),
                                confirm_->text().toStdString());
    });
    showOutcome(this, outcome);
    if (outcome.close) {
        accept();
        return;
    }
    if (outcome.confirmationDiffers) {
        write_->setDefault(false);
        confirm_->setFocus();
        return;
    }
    resetOldCode();
}

bool MessageCodeDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in an edit moves on to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both the main and the keypad Enter key are caught; returning true keeps the key from
        // reaching the edit or the default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The two password lines are read from the image at this point. When open asks to close, its
// message is shown and no dialog follows; otherwise the opening message is not shown and the
// dialog takes over.
void runMessageWrite(QWidget* parent, CRadioLink& link, const CRadioData& data) {
    CMessageWrite procedure(link, data, lineBytes(data, kItemPasswordLine1),
                            lineBytes(data, kItemPasswordLine2));
    const MessageOutcome opened = busy(parent, [&] { return procedure.open(); });
    if (opened.close) {
        showOutcome(parent, opened);
        return;
    }
    MessageWriteDialog dialog(procedure, parent);
    dialog.exec();
}

void runMessageCode(QWidget* parent, CRadioLink& link, const CRadioData& data) {
    CMessageCode procedure(link, data);
    const MessageOutcome opened = busy(parent, [&] { return procedure.open(); });
    // Unlike runMessageWrite, the opening message is shown whether or not the dialog follows.
    showOutcome(parent, opened);
    if (opened.close) return;
    MessageCodeDialog dialog(procedure, parent);
    dialog.exec();
}

}  // namespace dlu
