/*
 * Builds the radio password dialogs and two helpers that other dialogs also use, okCancel and
 * passwordEdit. InputPasswordDialog asks for the radio's current password before a transfer and,
 * for reads, shows the image's embedded message lines. DataPasswordDialog edits the image's read
 * and overwrite passwords: any field the user leaves untouched keeps its stored value, and a
 * changed overwrite password must be confirmed. PasswordRecoveryDialog stores an eight-character
 * recovery number, or an empty text, into item kItemRecoveryNumber.
 */
#include "app/qt/password_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "forms/qt/form_controls.h"
#include "model/code_page.h"
#include "model/radio_data.h"
#include "platform/qt/application_font.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

// Image item that receives the recovery number on OK.
constexpr int kItemRecoveryNumber = 5120;
// Filter kind for the input password field; the other edits here pass kinds 2 and 15 directly.
constexpr uint8_t kInputEveryCharacter = 1;

}  // namespace

// The buttons get fixed object names, and a helpContext of 0 leaves Help out, as
// PasswordRecoveryDialog does. OK and Cancel connect to the dialog's accept and reject, so any
// overrides of those run.
QDialogButtonBox* okCancel(QDialog* dialog, int helpContext) {
    auto* buttons = labelledButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1226");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("1253");
    if (helpContext) addHelpButton(dialog, buttons, helpContext);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The control id doubles as the object name, and the limit is set both on the character filter and
// as the edit's maxLength.
CInputCharEdit* passwordEdit(int controlId, uint8_t kind, int limit, QWidget* parent, bool masked) {
    auto* e = new CInputCharEdit(controlId, parent);
    e->setObjectName(QString::number(controlId));
    e->filter().setKind(kind);
    e->filter().setLimit(limit);
    e->setMaxLength(limit);
    if (masked) e->setEchoMode(QLineEdit::Password);
    e->setMinimumWidth(160);
    return e;
}


InputPasswordDialog::InputPasswordDialog(RadioPassword kind, const std::string& line1,
                                         const std::string& line2, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(displayText(10023004));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QFormLayout();
    // Every character the radio can hold: its password may have been set by
    // another tool or in the memory map, not only with digits.
    edit_ = passwordEdit(1258, kInputEveryCharacter, 6, this, true);
    // Read and write use different labels and help contexts (65812 and 65813); only a read shows
    // the message lines.
    auto* label = new QLabel(displayText(kind == RadioPassword::read ? 10023005 : 10023003), this);
    label->setObjectName("1257");
    label->setBuddy(edit_);
    row->addRow(label, edit_);
    layout->addLayout(row);
    if (kind == RadioPassword::read) {
        // The radio's embedded message tells the technician which radio asks.
        auto* group = new QGroupBox(displayText(10016001), this);
        group->setObjectName("1254");
        auto* lines = new QVBoxLayout(group);
        const QFont fixed = applicationFont();
        // The line labels are named 1255 and 1256 in order, line1 first. A minimum height of one
        // text line stops an empty line from collapsing.
        int id = 1255;
        for (const std::string* text : {&line1, &line2}) {
            auto* l = new QLabel(displayText(*text), group);
            l->setObjectName(QString::number(id++));
            l->setFont(fixed);
            l->setMinimumHeight(l->fontMetrics().height());
            lines->addWidget(l);
        }
        layout->addWidget(group);
    }
    layout->addWidget(okCancel(this, kind == RadioPassword::read ? 65812 : 65813));
    edit_->setFocus();
}

// left(6) caps the text at six characters before encoding; a text that cannot be encoded gives an
// empty password.
std::string InputPasswordDialog::password() const {
    // One byte a character in the code page, as the radio stores them (the
    // edit takes no character without a byte).
    return encodeCodePage(edit_->text().left(6).toStdString()).value_or(std::string());
}
QLineEdit* InputPasswordDialog::edit() const {
    return edit_;
}

std::optional<std::string> InputPasswordDialog::ask(QWidget* parent, RadioPassword kind,
                                                    const std::string& line1,
                                                    const std::string& line2) {
    InputPasswordDialog dialog(kind, line1, line2, parent);
    // Cancel returns nullopt, so an empty password from OK stays distinct from cancelling.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

DataPasswordDialog::DataPasswordDialog(const std::string& readPassword,
                                       const std::string& overwritePassword, QWidget* parent)
    : QDialog(parent), oldRead_(readPassword), oldOverwrite_(overwritePassword) {
    setWindowTitle(displayText(10023001));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    // All three fields are masked, take six characters and use filter kind 2.
    read_ = passwordEdit(1248, 2, 6, this, true);
    overwrite_ = passwordEdit(1250, 2, 6, this, true);
    confirm_ = passwordEdit(1252, 2, 6, this, true);
    // A stored password shows as set without showing its characters.
    if (!oldRead_.empty()) read_->setPlaceholderText(QStringLiteral("******"));
    if (!oldOverwrite_.empty()) overwrite_->setPlaceholderText(QStringLiteral("******"));
    form->addRow(displayText(10023002), read_);
    form->addRow(displayText(10023003), overwrite_);
    form->addRow(displayText(10001031), confirm_);
    layout->addLayout(form);
    confirm_->setEnabled(false);
    // Emptying the overwrite field also clears confirm, so an old confirmation cannot stay behind
    // when a new overwrite password is typed.
    connect(overwrite_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) confirm_->clear();
        confirm_->setEnabled(!text.isEmpty());
    });
    for (QLineEdit* e : {static_cast<QLineEdit*>(read_), static_cast<QLineEdit*>(overwrite_),
                         static_cast<QLineEdit*>(confirm_)})
        e->installEventFilter(this);
    layout->addWidget(okCancel(this, 66583));
    addHelpKey(this, 66583);
}

bool DataPasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a field moves on to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// isModified separates a typed value from an untouched field. Left untouched, the stored password
// is returned even though the field shows only the placeholder; typed and then erased, the field
// returns empty.
std::string DataPasswordDialog::readPassword() const {
    return read_->isModified() ? read_->text().toStdString() : oldRead_;
}

std::string DataPasswordDialog::overwritePassword() const {
    return overwrite_->isModified() ? overwrite_->text().toStdString() : oldOverwrite_;
}

void DataPasswordDialog::accept() {
    // The check runs only when the overwrite field was edited, and the read password needs no
    // confirmation. On a mismatch the dialog stays open with focus on confirm.
    if (overwrite_->isModified() && overwrite_->text() != confirm_->text()) {
        showMessage(this, 10008028, kCaptionError, kMsgOk | kMsgIconStop);
        confirm_->setFocus();
        return;
    }
    QDialog::accept();
}

PasswordRecoveryDialog::PasswordRecoveryDialog(CRadioData& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setWindowTitle(displayText(10024001));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(displayText(10024002), this);
    label->setObjectName("1115");
    label->setWordWrap(true);
    layout->addWidget(label);
    // The number unlocks the radio: typed masked, and never shown again
    // (a write uses it once and clears it from the data).
    edit_ = passwordEdit(1114, 15, 8, this, true);
    layout->addWidget(edit_);
    layout->addWidget(okCancel(this, 0));
    setMinimumWidth(320);
}

void PasswordRecoveryDialog::accept() {
    const std::string text = edit_->text().toStdString();
    // Empty text is accepted and stored as it is; any other text must have exactly eight
    // characters, so seven typed characters show the error and keep the dialog open.
    if (!text.empty() && text.size() != 8) {
        showMessage(this, 10008039, kCaptionError, kMsgOk | kMsgIconStop);
        edit_->setFocus();
        return;
    }
    data_.setItemText(kItemRecoveryNumber, text);
    QDialog::accept();
}

}  // namespace dlu
