/*
 * Builds one password dialog that serves three modes, and the entry points that run it. In
 * settings mode the lock and data-file boxes and a confirm field are shown, and accept checks the
 * entries with checkSecuritySettings. In the two prompt modes those controls are hidden; accept
 * hands the entry to the PasswordPrompt built from the check given to setCheck and records a
 * PromptResult that the caller reads after exec. runPrompt wraps one prompt-mode run,
 * runSecuritySettings asks for the current password first when one is set, runStartupLock leaves
 * the decision to startupMayContinue, and SecurityDialogFilePrompt maps the outcome onto the data
 * file prompt's result.
 */
#include "app/qt/security_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "forms/control_descriptor.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

constexpr uint32_t kTextPasswordLabel = 10041000;
constexpr uint32_t kTextStartupLockBox = 10041001;
constexpr uint32_t kTextDataFileBox = 10041002;
constexpr uint32_t kTextConfirmLabel = 10001031;

QString idName(int id) {
    return QString::number(id);
}

// Every password box echoes masked characters and takes at most kMaxPasswordDigits of them. The
// validator also admits only the digits 0 to 9, up to six, so an empty box is valid input.
QLineEdit* digitBox(QWidget* parent, int id) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(idName(id));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kMaxPasswordDigits);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), box));
    return box;
}

}  // namespace

CSecurityDialog::CSecurityDialog(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName("dlg286");
    setWindowTitle(displayText(kTextSecurityCaption));

    lockBox_ = new QCheckBox(displayText(kTextStartupLockBox), this);
    lockBox_->setObjectName(idName(kIdStartupLockBox));
    dataFileBox_ = new QCheckBox(displayText(kTextDataFileBox), this);
    dataFileBox_->setObjectName(idName(kIdDataFileBox));
    auto* passwordLabel = new QLabel(displayText(kTextPasswordLabel), this);
    passwordLabel->setObjectName(idName(kIdPasswordLabel));
    password_ = digitBox(this, kIdPasswordBox);
    confirmLabel_ = new QLabel(displayText(kTextConfirmLabel), this);
    confirmLabel_->setObjectName(idName(kIdConfirmLabel));
    confirm_ = digitBox(this, kIdConfirmBox);
    // The confirm box stays disabled until the password box has text; passwordEdited keeps the two
    // in step.
    confirm_->setEnabled(false);
    connect(password_, &QLineEdit::textChanged, this, &CSecurityDialog::passwordEdited);

    ok_ = new QPushButton(displayText(kTextOk), this);
    ok_->setObjectName(idName(kIdSecurityOk));
    ok_->setDefault(true);
    cancel_ = new QPushButton(displayText(kTextCancel), this);
    cancel_->setObjectName(idName(kIdSecurityCancel));
    help_ = new QPushButton(displayText(kTextHelp), this);
    help_->setObjectName(idName(kIdSecurityHelp));
    connect(ok_, &QPushButton::clicked, this, &CSecurityDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CSecurityDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(lockBox_, 0, 0, 1, 2);
    fields->addWidget(dataFileBox_, 1, 0, 1, 2);
    fields->addWidget(passwordLabel, 2, 0);
    fields->addWidget(password_, 2, 1);
    fields->addWidget(confirmLabel_, 3, 0);
    fields->addWidget(confirm_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    note_ = new QLabel(this);
    note_->setObjectName("promptNote");
    note_->setWordWrap(true);
    note_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The prompt modes show only the note, the password box, OK and Cancel. The help button's
    // click and the help key are connected only in settings mode.
    if (mode != kSettingsMode) {
        for (QWidget* w : {static_cast<QWidget*>(lockBox_), static_cast<QWidget*>(dataFileBox_),
                           static_cast<QWidget*>(confirmLabel_), static_cast<QWidget*>(confirm_),
                           static_cast<QWidget*>(help_)})
            w->hide();
    } else {
        // The Security topic, as the Setup menu's entry opens it.
        constexpr int kSecurityHelp = 65841;
        // Without auto-default, the help button does not take the default role from OK when it has
        // the focus.
        help_->setAutoDefault(false);
        connect(help_, &QPushButton::clicked, this,
                [] { HelpWindow::instance().showContext(kSecurityHelp); });
        addHelpKey(this, kSecurityHelp);
    }
    password_->setFocus();
}

// An empty text hides the note, so the layout keeps no room for it.
void CSecurityDialog::setNote(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

void CSecurityDialog::setFlags(bool startupLock, bool dataFile) {
    lockBox_->setChecked(startupLock);
    dataFileBox_->setChecked(dataFile);
}

bool CSecurityDialog::startupLock() const {
    return lockBox_->isChecked();
}
bool CSecurityDialog::dataFile() const {
    return dataFileBox_->isChecked();
}
std::string CSecurityDialog::password() const {
    return password_->text().toStdString();
}

// emplace builds the PasswordPrompt from the check; a second call replaces the earlier prompt.
void CSecurityDialog::setCheck(PasswordCheck check) {
    prompt_.emplace(std::move(check));
}

// Emptying the password also empties the confirmation, so an old confirmation is never left beside
// a newly typed password.
void CSecurityDialog::passwordEdited(const QString& text) {
    if (text.isEmpty()) confirm_->clear();
    confirm_->setEnabled(!text.isEmpty());
}

void CSecurityDialog::accept() {
    // Settings mode: checkSecuritySettings decides. On failure the error is shown, focus goes to
    // the control it names (the confirm box, otherwise the password box), and the dialog stays
    // open.
    if (mode_ == kSettingsMode) {
        const SettingsCheck check = checkSecuritySettings(startupLock(), dataFile(), password(),
                                                          confirm_->text().toStdString());
        if (!check.ok) {
            showMessage(this, check.textId, kCaptionError, kMsgOk | kMsgIconStop);
            (check.focusControl == kIdConfirmBox ? confirm_ : password_)->setFocus();
            return;
        }
        QDialog::accept();
        return;
    }
    if (!prompt_) {  // nothing to compare with: nothing can be let through
        result_ = PromptResult::kRefused;
        // The base reject is called, not this class's override, which would overwrite result_ with
        // kCancelled; the same holds for the refused case below.
        QDialog::reject();
        return;
    }
    // The prompt's verdict decides the outcome. kAccepted closes as Accepted, kRefused shows the
    // error and closes with the refusal, and kTryAgain shows the error but keeps the dialog open
    // with the entry selected for retyping.
    switch (prompt_->submit(password())) {
        case PasswordPrompt::kAccepted:
            result_ = PromptResult::kAccepted;
            QDialog::accept();
            return;
        case PasswordPrompt::kRefused:
            showMessage(this, kTextWrongPassword, kCaptionError, kMsgOk | kMsgIconStop);
            result_ = PromptResult::kRefused;
            QDialog::reject();
            return;
        case PasswordPrompt::kTryAgain:
            showMessage(this, kTextWrongPassword, kCaptionError, kMsgOk | kMsgIconStop);
            password_->selectAll();
            password_->setFocus();
            return;
    }
}

// Cancel, Escape and the window's close all end here, so any close that accept did not decide
// reports kCancelled.
void CSecurityDialog::reject() {
    result_ = PromptResult::kCancelled;
    QDialog::reject();
}

namespace {

// The check is moved into the dialog. The note is set only when it is non-empty, so otherwise its
// label stays hidden.
PromptResult runPrompt(CSecurityDialog::Mode mode, PasswordCheck check, QWidget* parent,
                       const QString& note = {}) {
    CSecurityDialog dialog(mode, parent);
    dialog.setCheck(std::move(check));
    if (!note.isEmpty()) dialog.setNote(note);
    dialog.exec();
    return dialog.promptResult();
}

}  // namespace

bool runSecuritySettings(QWidget* parent, CSecurityLock& lock, CFileInfo* fileInfo) {
    // When a password is set, the settings open only after the current password is accepted; a
    // refusal or cancel ends the command with false and nothing stored.
    if (lock.hasPassword()) {
        const PromptResult current = runPrompt(
            CSecurityDialog::kStartupMode,
            [&lock](std::string_view entry) { return lock.checkPassword(entry); }, parent);
        if (current != PromptResult::kAccepted) return false;
    }
    CSecurityDialog dialog(CSecurityDialog::kSettingsMode, parent);
    dialog.setFlags(lock.startupLock(), lock.dataFileFlag());
    // Where the stamp's digits are kept, so the choice is an informed one.
    dialog.setNote(displayText(messageText(stampStorageNote(lock))));
    // Cancel leaves the lock untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the settings file can keep the digits: said once more, and asked,
    // before they are first stored there.
    if (dialog.dataFile() && !lock.dataFileFlag() && lock.digitsInSettings() &&
        showMessage(parent, stampInSettingsQuestion(lock)) != kAnswerYes)
        return false;
    // A false return from apply only adds a notice; the function still goes on and reports true.
    if (!lock.apply(dialog.startupLock(), dialog.dataFile(), dialog.password()))
        showMessage(parent, stampNotKeptNotice());
    // fileInfo, when given, is brought up to date with the lock after every accepted change,
    // including one whose stamp was not kept.
    if (fileInfo) lock.applyTo(*fileInfo);
    return true;
}

bool runStartupLock(const CSecurityLock& lock, QWidget* parent) {
    // startupMayContinue makes the decision; this only supplies the way to ask, and each call
    // opens a fresh start-up-mode dialog with the check it is given.
    return startupMayContinue(lock, [parent](const PasswordCheck& check) {
        return runPrompt(CSecurityDialog::kStartupMode, check, parent);
    });
}

DataFilePasswordPrompt::Result SecurityDialogFilePrompt::askDataFilePassword(
    const std::string& expected, const std::string& fileName) {
    // Which file asks, and why: the bare password box says neither.
    Message note;
    // The file name goes into the message's x field, so the note names the file that asks.
    note.set(kOwnDataFilePasswordPrompt, 0, 0);
    note.x = fileName;
    // matchesDigits(expected) gives the check that entries are compared with; the switch then maps
    // each PromptResult onto the interface's own result.
    switch (runPrompt(CSecurityDialog::kDataFileMode, matchesDigits(expected), parent_,
                      displayText(messageText(note)))) {
        case PromptResult::kAccepted:
            return kAccepted;
        case PromptResult::kRefused:
            return kRefused;
        case PromptResult::kCancelled:
            return kCancelled;
    }
    // Reached only if runPrompt returns a value outside the three named results; it is treated as
    // a cancel.
    return kCancelled;
}

}  // namespace dlu
