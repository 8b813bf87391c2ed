/*
 * Runs a radio read or write one step per zero-delay timer tick, so the event loop keeps running
 * between steps. The same dialog is the TransferUi that the CRadioTransfer calls back into for
 * progress, messages, passwords, the cancel flag and event pumping. The order is: the constructor
 * builds the transfer; showEvent has a write validate the image; start() begins it and schedules
 * step(); step() calls advance() until the result is no longer kProcRunning and then hands it to
 * finish(). After a write with Verify checked, finish() starts a second transfer that reads the
 * radio into a copy. While busy_ is set, reject() requests a stop instead of closing.
 */
#include "app/qt/transfer_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "app/qt/password_dialogs.h"
#include "link/radio_verify.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"

namespace dlu {

TransferDialog::TransferDialog(CRadioLink& link, CRadioData& data, int direction, QWidget* parent)
    : QDialog(parent), link_(link), data_(data), direction_(direction) {
    const bool read = direction_ == kDirectionRead;
    setWindowTitle(displayText(read ? 10005005 : 10005006));
    // The transfer is given this dialog as its UI, so every progress(), showMessage() and
    // cancelRequested() call below comes from inside advance().
    transfer_ = std::make_unique<CRadioTransfer>(link_, data_, *this, direction_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    blockText_ = new QLabel(this);
    blockText_->setObjectName("1012");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("1011");
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(340);
    layout->addWidget(blockText_);
    layout->addWidget(bar_);
    // The Verify box exists only for writes; verify_ stays nullptr for reads, and every use checks
    // it first.
    if (!read) {
        verify_ = new QCheckBox(displayText(kOwnVerifyCheck), this);
        verify_->setObjectName("verify");
        layout->addWidget(verify_);
    }
    layout->addSpacing(8);

    auto* buttons = new QDialogButtonBox(this);
    start_ =
        buttons->addButton(displayText(read ? 10003045 : 10003046), QDialogButtonBox::ActionRole);
    start_->setObjectName("1125");
    start_->setDefault(true);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setText(displayText(kTextCancel));
    help_ = buttons->addButton(QDialogButtonBox::Help);
    help_->setText(displayText(kTextHelp));
    help_->setIcon(helpIcon(help_));
    help_->setAutoDefault(false);
    // The help context depends on the direction and is bound both to the Help button and to the
    // help key.
    const int helpContext = read ? 65812 : 65813;
    connect(help_, &QPushButton::clicked, this,
            [helpContext] { HelpWindow::instance().showContext(helpContext); });
    addHelpKey(this, helpContext);
    setWindowModality(Qt::WindowModal);  // the help window stays usable
    connect(start_, &QPushButton::clicked, this, &TransferDialog::start);
    connect(cancel_, &QPushButton::clicked, this, &TransferDialog::reject);
    layout->addWidget(buttons);

    // The transfer sets up its progress before the dialog is shown, and the bar starts empty.
    transfer_->progressStart();
    bar_->setValue(0);
}

TransferDialog::~TransferDialog() = default;

void TransferDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A write checks the image first; a refused image never reaches the radio.
    if (direction_ == kDirectionWrite && !validated_) {
        // The flag is set before the deferred check, so a later showEvent does not validate again.
        // The zero-delay timer runs the check after the window is on screen, so any refusal
        // message has a visible parent.
        validated_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!transfer_->validateImage()) {
                dlu::showMessage(this, transfer_->message);
                QDialog::reject();
            }
        });
    }
}

void TransferDialog::start() {
    // Ignores a second click while busy; processMessages() can deliver clicks in the middle of a
    // step.
    if (busy_) return;
    busy_ = true;
    cancelRequested_ = false;
    start_->setEnabled(false);
    help_->setEnabled(false);
    if (verify_) verify_->setEnabled(false);
    // Cancel stays: during the transfer it stops it.
    setWindowTitle(displayText(direction_ == kDirectionRead ? 10005007 : 10005008));
    // While the link waits on the radio, it pumps events through processMessages(), so the window
    // repaints and Cancel can still be clicked.
    link_.setMessagePump([this] { processMessages(); });
    transfer_->begin(0);
    QTimer::singleShot(0, this, &TransferDialog::step);
}

void TransferDialog::step() {
    if (asking_) {
        // The stop question is open in a nested event loop that still fires timers. The step is
        // parked here instead of advancing, and resumeAfterQuestion() schedules it again.
        stepWaiting_ = true;
        return;
    }
    const int result = transfer_->advance();
    // Each advance() does one unit of work. A running result schedules the next step, so there is
    // never more than one step pending.
    if (result == kProcRunning) {
        QTimer::singleShot(0, this, &TransferDialog::step);
        return;
    }
    finish(result);
}

void TransferDialog::finish(int result) {
    // Pumping stops before any message box or close, because the link is no longer in use.
    link_.setMessagePump({});
    busy_ = false;
    if ((result == kProcFailed || result == kProcRefused) && !transfer_->message.empty())
        dlu::showMessage(this, transfer_->message);
    // A write stopped on the user's word: the radio may now hold a mix of
    // old and new data, so the technician hears where it stopped.
    if (result == kProcStopped && cancelRequested_ && direction_ == kDirectionWrite) {
        writeStopped_ = true;
        dlu::showMessage(this, transfer_->stoppedWriteMessage());
    }
    // Any result other than success closes with reject, and so does a success that
    // stoppedAfterReset() reports. Read-back and the completion messages happen only after a plain
    // success.
    if (result != kProcSuccess || transfer_->stoppedAfterReset()) {
        QDialog::reject();
        return;
    }
    if (verify_ && verify_->isChecked()) {
        // With Verify checked, the write is not accepted here; readBackStep() makes the final
        // accept or reject.
        startReadBack();
        return;
    }
    dlu::showMessage(this, transfer_->completionMessage());
    // A read in which the radio left blocks empty says where.
    if (direction_ == kDirectionRead && !transfer_->emptyBlocks().empty())
        dlu::showMessage(this, transfer_->emptyBlocksWarning());
    QDialog::accept();
}

void TransferDialog::startReadBack() {
    // busy_ is set again so that Cancel stops the read-back and closeEvent keeps the window open.
    // The buttons disabled in start() stay disabled.
    busy_ = true;
    setWindowTitle(displayText(10005007));
    link_.setMessagePump([this] { processMessages(); });
    readBackCopy_ = std::make_unique<CRadioData>();
    // The read-back fills a separate copy, so data_ keeps the image that was written and can be
    // compared with what the radio returns.
    readBackCopy_->copyImageFrom(data_);
    reader_ = std::make_unique<CRadioTransfer>(link_, *readBackCopy_, *this, kDirectionRead);
    reader_->begin(0);
    QTimer::singleShot(0, this, &TransferDialog::readBackStep);
}

void TransferDialog::readBackStep() {
    // A Cancel pressed during read-back is passed to the reader before each step.
    if (cancelRequested_) reader_->requestCancel();
    const int result = reader_->advance();
    if (result == kProcRunning) {
        QTimer::singleShot(0, this, &TransferDialog::readBackStep);
        return;
    }
    link_.setMessagePump({});
    busy_ = false;
    const VerifyOutcome verified = verifyOutcome(data_, *reader_, result);
    // The differences are kept even when verification fails, so verifyDifferences() can report
    // them after the dialog closes.
    differences_ = verified.differences;
    if (verified.result != kProcSuccess) {
        // A stopped read-back leaves the write unverified, never passed.
        dlu::showMessage(this, verified.message);
        QDialog::reject();
        return;
    }
    Message passed;
    passed.set(kOwnVerifyPassed, 0, kMsgIconInfo | kMsgOk);
    dlu::showMessage(this, passed);
    QDialog::accept();
}

void TransferDialog::progress(int position, int range, const std::string& blockText) {
    // The range is set on every call because the transfer reports it together with the position.
    bar_->setRange(0, range);
    bar_->setValue(position);
    blockText_->setText(displayText(blockText));
}

int TransferDialog::showMessage(const Message& message) {
    return dlu::showMessage(this, message);
}

std::optional<std::string> TransferDialog::askPassword(RadioPassword kind,
                                                       const std::string& line1,
                                                       const std::string& line2) {
    return InputPasswordDialog::ask(this, kind, line1, line2);
}

void TransferDialog::processMessages() {
    // Processes pending events for at most 20 ms per call.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void TransferDialog::dropKeyboardInput() {
    // Keys typed during the transfer are delivered to a window that ignores them.
    setEnabled(false);
    QCoreApplication::processEvents();
    // Enabling the window again means the buttons respond after the keyboard input has been
    // dropped.
    setEnabled(true);
}

void TransferDialog::reject() {
    // Escape and the Cancel button both come here. While busy, a repeat is ignored once a stop has
    // been requested or while the question is open. A read stops without asking; a write stops
    // only after Yes.
    if (busy_) {
        if (cancelRequested_ || asking_) return;
        if (direction_ == kDirectionWrite && !confirmStop()) {
            // On No the write carries on, and a step that was parked while the question was open
            // is scheduled again.
            resumeAfterQuestion();
            return;
        }
        // Stops the transfer before its next step; the procedure ends the
        // link, closes the port and the dialog closes when it returns.
        cancelRequested_ = true;
        transfer_->requestCancel();
        cancel_->setEnabled(false);
        resumeAfterQuestion();
        return;
    }
    QDialog::reject();
}

bool TransferDialog::confirmStop() {
    Message question;
    question.set(kOwnStopWriteQuestion, kCaptionWarning,
                 kMsgIconWarning | kMsgYesNo | kMsgDefault2);
    // asking_ makes step() park and reject() ignore repeats while the modal question runs its own
    // event loop. Any answer other than kAnswerYes keeps the write running.
    asking_ = true;
    const int answer = dlu::showMessage(this, question);
    asking_ = false;
    return answer == kAnswerYes;
}

void TransferDialog::resumeAfterQuestion() {
    // A step is scheduled only if one was parked. Otherwise a step is already pending, and
    // scheduling another would run two steps at once.
    if (!stepWaiting_) return;
    stepWaiting_ = false;
    QTimer::singleShot(0, this, &TransferDialog::step);
}

void TransferDialog::closeEvent(QCloseEvent* event) {
    // The close box is refused while a transfer runs, so a stop always goes through reject() and
    // its question.
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace dlu
