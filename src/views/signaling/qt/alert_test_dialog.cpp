/*
 * Builds the Alert Test dialog and runs one playback at a time. Play reads the selected pattern
 * from the radio image, turns it into a wave image, hands that to the sound output and starts a
 * single-shot timer. Each expiry asks the repetition for the next delay and replays the same wave
 * until the repetition runs out, then restoreButtons brings Play back in place of Stop and the
 * Playing note. Stop, close, done and the destructor all stop the timer and the output. Without a
 * device, Play stays disabled and Save writes the pattern's wave to a file instead.
 */
#include "views/signaling/qt/alert_test_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "audio/alert_wave.h"
#include "forms/control_descriptor.h"
#include "model/alert_tones.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

constexpr uint32_t kTextCaption = 10027029;
constexpr uint32_t kTextPlay = 10027030;
constexpr uint32_t kTextStop = 10027031;
// One name per pattern in list order, so a combo index is the pattern number that readAlertPattern
// and showPattern receive.
constexpr uint32_t kPatternNames[kAlertPatternCount] = {10027002, 10027003, 10027032, 10027033,
                                                        10027034, 10027035, 10027036, 10027037};

// The dialog's two pictures: a loudspeaker either side of the list.
QLabel* picture(QWidget* parent) {
    auto* p = new QLabel(parent);
    // The size comes from the style, so both pictures follow the theme's large icon size.
    const int size = parent->style()->pixelMetric(QStyle::PM_LargeIconSize);
    p->setPixmap(parent->style()->standardIcon(QStyle::SP_MediaVolume).pixmap(size, size));
    return p;
}

}  // namespace

CAlertTestDialog::CAlertTestDialog(CRadioData& data, int pattern, AlertSoundOutput& output,
                                   QWidget* parent)
    : QDialog(parent), data_(data), output_(output), timer_(new QTimer(this)) {
    setWindowTitle(displayText(kTextCaption));
    // Single-shot because repeatTimerExpired restarts it with each next delay, and those delays
    // may differ from one repeat to the next.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &CAlertTestDialog::repeatTimerExpired);

    list_ = new QComboBox(this);
    for (uint32_t name : kPatternNames) list_->addItem(displayText(name));
    // A pattern outside the list falls back to the first entry; for example, -1 or
    // kAlertPatternCount selects 0.
    list_->setCurrentIndex(pattern >= 0 && pattern < kAlertPatternCount ? pattern : 0);
    play_ = new QPushButton(displayText(kTextPlay), this);
    stop_ = new QPushButton(displayText(kTextStop), this);
    // Stop and the Playing note appear only during a playback; play and restoreButtons swap them
    // with Play.
    stop_->hide();
    playing_ = new QLabel(displayText(kOwnAlertPlaying), this);
    playing_->hide();
    close_ = new QPushButton(displayText(kTextClose), this);
    auto* help = new QPushButton(displayText(kTextHelp), this);
    save_ = new QPushButton(displayText(kOwnSaveWave), this);
    notice_ = new QLabel(displayText(kOwnNoSoundOutput), this);
    notice_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(picture(this));
    top->addWidget(list_, 1);
    top->addWidget(picture(this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addWidget(playing_);
    buttons->addWidget(stop_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(help);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(notice_);
    outer->addLayout(buttons);

    // Linux has no PC-speaker beep to sound the steps with: without an
    // output device the pattern can only be saved.
    hasDevice_ = output_.deviceExists();
    notice_->setVisible(!hasDevice_);
    save_->setVisible(!hasDevice_);
    play_->setEnabled(hasDevice_);
    // The output is readied only when a device exists, so a machine without one never opens a
    // stream.
    if (hasDevice_) output_.prepare();

    connect(play_, &QPushButton::clicked, this, &CAlertTestDialog::play);
    connect(stop_, &QPushButton::clicked, this, &CAlertTestDialog::stopPlayback);
    connect(save_, &QPushButton::clicked, this, &CAlertTestDialog::askSaveWave);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (showHelp) showHelp(kAlertTestHelp);
    });
    // activated fires only on the user's choice, so the setCurrentIndex above does not echo back
    // to the window.
    connect(list_, &QComboBox::activated, this, [this](int index) {
        if (showPattern) showPattern(index);
    });
    play_->setDefault(true);
}

CAlertTestDialog::~CAlertTestDialog() {
    // The output is passed in by reference and may outlive the dialog, so both the pending repeat
    // and the sound are stopped here rather than left running.
    timer_->stop();
    output_.stop();
}

int CAlertTestDialog::selectedPattern() const {
    // currentIndex is -1 on an empty list; mapping that to 0 keeps readAlertPattern's index in
    // range.
    return list_->currentIndex() < 0 ? 0 : list_->currentIndex();
}

int CAlertTestDialog::timerInterval() const {
    return timer_->interval();
}

bool CAlertTestDialog::timerActive() const {
    return timer_->isActive();
}

void CAlertTestDialog::play() {
    // keyPressEvent calls play directly, so the device check is repeated here even though the
    // button is disabled.
    if (!hasDevice_) return;
    const AlertPattern pattern = readAlertPattern(data_.bytes(), selectedPattern());
    // An unplayable pattern leaves any running playback and the buttons as they are.
    if (!pattern.playable()) return;
    // Ends any running repetition before the new one replaces it, so the old timer cannot fire
    // into the new playback.
    stopPlayback();
    repetition_.emplace(pattern);
    // Kept in wave_ so every repeat plays the same bytes, even if the image changes while the list
    // is locked.
    wave_ = alertPatternWave(pattern);
    playing_->show();
    stop_->show();
    play_->hide();
    // The list is locked so the selection cannot change under a running repetition.
    play_->setEnabled(false);
    list_->setEnabled(false);
    stop_->setFocus();
    output_.play(wave_);
    timer_->start(repetition_->start());
}

void CAlertTestDialog::repeatTimerExpired() {
    timer_->stop();
    if (!repetition_) return;
    const std::optional<int> next = repetition_->next();
    if (!next) {
        // No further delay means the last play is already under way; the buttons return without
        // stopping the output, so that play finishes on its own.
        restoreButtons();
        return;
    }
    output_.play(wave_);
    timer_->start(*next);
}

void CAlertTestDialog::stopPlayback() {
    timer_->stop();
    output_.stop();
    // Buttons are restored only when a repetition is running, so Stop while idle neither resets
    // state nor moves the focus.
    if (repetition_) restoreButtons();
}

void CAlertTestDialog::restoreButtons() {
    repetition_.reset();
    play_->show();
    stop_->hide();
    playing_->hide();
    play_->setEnabled(hasDevice_);
    list_->setEnabled(true);
    play_->setFocus();
}

bool CAlertTestDialog::saveWave(const QString& path) {
    // Reads the pattern afresh instead of using wave_, so saving works whether or not anything is
    // playing.
    const std::vector<uint8_t> wave = alertPatternWave(readAlertPattern(data_.bytes(), selectedPattern()));
    if (wave.empty()) return false;  // no step is used: nothing to hear
    // A nonzero error shows a message that carries the path; the dialog stays open.
    const int error = systemFileSystem().replaceFile(path.toStdString(), wave);
    if (error != 0) {
        Message m;
        m.set(kOwnWaveNotWritten, kCaptionError, kMsgIconStop);
        m.x = path.toStdString();
        dlu::showMessage(this, m);
        return false;
    }
    return true;
}

void CAlertTestDialog::askSaveWave() {
    // remove('&') drops the mnemonic marker from the button text so it can serve as the file
    // dialog's caption.
    const QString path = QFileDialog::getSaveFileName(this, displayText(kOwnSaveWave).remove('&'),
                                                      QString(), QStringLiteral("*.wav"));
    // An empty path means the user cancelled.
    if (!path.isEmpty()) saveWave(path);
}

void CAlertTestDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on the list or on Play moves to Stop (once playing, Stop has the focus).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (list_->hasFocus() || play_->hasFocus())) {
        // Enter on Play starts it; Enter on the list only moves to Stop, and only when a playback
        // already shows Stop.
        if (play_->hasFocus()) play();
        if (stop_->isVisible()) stop_->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        if (showHelp) showHelp(kAlertTestHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CAlertTestDialog::closeEvent(QCloseEvent* event) {
    stopPlayback();
    QDialog::closeEvent(event);
}

void CAlertTestDialog::done(int result) {
    // Closing stops the sound at once.
    stopPlayback();
    QDialog::done(result);
}

void runAlertTestDialog(QWidget* parent, CRadioData& data, int pattern,
                        std::function<void(int)> showPattern, std::function<void(int)> showHelp) {
    // Declared before the dialog, so the dialog is destroyed first and its destructor can still
    // stop this output.
    std::unique_ptr<AlertSoundOutput> output = makeDesktopSoundOutput();
    CAlertTestDialog dialog(data, pattern, *output, parent);
    dialog.showPattern = std::move(showPattern);
    dialog.showHelp = std::move(showHelp);
    dialog.exec();
}

}  // namespace dlu
