/*
 * Front end to a CTuningSession. It shows the receive and transmit frequencies of the current
 * point on the test channel, and the adjustment value, displayed as the session value plus one, in
 * a large label, a slider and a spin box; the mode decides which other controls are visible or
 * usable. Each user action calls one session method and passes its result through check(), and on
 * success reload() copies the whole session state back into the controls under loading_, so those
 * updates do not trigger actions again. A timer polls tick() while live reading is on. A link
 * failure ends the dialog through check(); after that, ended_ makes every later action a no-op,
 * and OK or Cancel ends the session with apply() or cancel().
 */
#include "app/qt/tuning_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qt/control_name.h"
#include "app/qt/help_window.h"
#include "model/codecs.h"
#include "platform/qt/message_box.h"

namespace dlu {

TuningDialog::TuningDialog(CTuningSession& session, const CRadioData& image, int testChannel,
                           QWidget* parent)
    : QDialog(parent), session_(session), image_(image), testChannel_(testChannel) {
    const int mode = session.mode();
    setWindowTitle(displayText(session.nameId()));
    auto* layout = new QVBoxLayout(this);

    tabs_ = named(new QTabBar(this), 1071);
    // Tabs are added only when there is more than one point; with one point the bar stays empty
    // and disabled.
    if (session.points() > 1)
        for (int k = 0; k < session.points(); ++k) tabs_->addTab(displayText(tuningPointTabName(k)));
    tabs_->setEnabled(session.points() > 1);
    layout->addWidget(tabs_);

    auto* frame = new QGridLayout();
    // Adds a caption, a right-aligned value label and a unit label on one row, and returns the
    // value label for reload() to fill.
    auto addFrequency = [&](int row, int labelId, uint32_t text, int valueId, int unitId) {
        frame->addWidget(named(new QLabel(displayText(text), this), labelId), row, 0);
        auto* value = named(new QLabel(this), valueId);
        value->setMinimumWidth(90);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        frame->addWidget(value, row, 1);
        frame->addWidget(named(new QLabel(displayText(10014006), this), unitId), row, 2);
        return value;
    };
    rx_ = addFrequency(0, 1077, 10014004, 1079, 1081);
    tx_ = addFrequency(1, 1078, 10014005, 1080, 1082);
    shown_ = named(new QLabel(this), 1083);
    QFont big = shown_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    shown_->setFont(big);
    shown_->setAlignment(Qt::AlignCenter);
    shown_->setMinimumWidth(90);
    // The large value label spans both frequency rows in column 3.
    frame->addWidget(shown_, 0, 3, 2, 1);
    layout->addLayout(frame);

    // The controls count from 1, so the top is max()+1; for example, a max() of 63 gives the range
    // 1..64.
    const int top = session.max() + 1;
    auto* sliderRow = new QHBoxLayout();
    sliderRow->addWidget(named(new QLabel(displayText(10015001), this), 1090));
    slider_ = named(new QSlider(Qt::Horizontal, this), 1076);
    slider_->setRange(1, top);
    slider_->setPageStep(1);
    slider_->setSingleStep(1);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(named(new QLabel(QString::number(top), this), 1091));
    spin_ = named(new QSpinBox(this), 1092);
    spin_->setRange(1, top);
    // Without keyboard tracking, typing digits sends nothing until Enter or loss of focus, so the
    // session is not sent every partial number.
    spin_->setKeyboardTracking(false);
    sliderRow->addWidget(spin_);
    layout->addLayout(sliderRow);

    transmit_ = named(new QCheckBox(displayText(mode == kModeLiveReading ? 10001045 : 10014041), this),
                      1070);
    layout->addWidget(transmit_);
    tone_ = named(new QCheckBox(displayText(10014130), this), 1938);
    layout->addWidget(tone_);
    auto_ = named(new QGroupBox(displayText(10014077), this), 1903);
    start_ = named(new QCheckBox(displayText(10014078), auto_), 1936);
    (new QVBoxLayout(auto_))->addWidget(start_);
    layout->addWidget(auto_);
    voltageGroup_ = named(new QGroupBox(displayText(10014097), this), 1934);
    voltage_ = named(new QLabel(voltageGroup_), 1935);
    (new QVBoxLayout(voltageGroup_))->addWidget(voltage_);
    layout->addWidget(voltageGroup_);

    // The modes: which controls work.
    const bool keyable = mode == kModeLiveReading || mode == kModeManual || mode == kModeSineWave;
    transmit_->setVisible(keyable || mode == kModeAutomatic);
    transmit_->setEnabled(keyable);
    slider_->setEnabled(mode != kModeLiveReading && mode != kModeAutomatic);
    tone_->setVisible(mode == kModeSineWave);
    auto_->setVisible(mode == kModeAutomatic);
    voltageGroup_->setVisible(mode == kModeVoltage);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = named(new QPushButton(displayText(10001001), this), 1710);
    buttons->addButton(ok_, QDialogButtonBox::ActionRole);
    auto* cancel = named(buttons->addButton(displayText(10001002), QDialogButtonBox::RejectRole), 2);
    connect(cancel, &QPushButton::clicked, this, &TuningDialog::reject);
    addHelpButton(this, buttons, static_cast<int>(session.helpContext()));
    layout->addWidget(buttons);

    timer_ = new QTimer(this);
    timer_->setInterval(kLiveReadingMs);
    // reload() starts the timer only while the session reports live reading. Each tick that
    // succeeds refreshes all controls.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (check(session_.tick())) reload();
    });
    connect(tabs_, &QTabBar::currentChanged, this, &TuningDialog::pointChanged);
    connect(spin_, &QSpinBox::valueChanged, this, &TuningDialog::valueChanged);
    // The slider sends when released after a drag, and at once for keys.
    connect(slider_, &QSlider::sliderReleased, this, [this] { valueChanged(slider_->value()); });
    // Key presses change the value while the slider is not down, so they go through at once. The
    // setValue() calls in reload() run under loading_ and are dropped in valueChanged().
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        if (!slider_->isSliderDown()) valueChanged(v);
    });
    connect(transmit_, &QCheckBox::toggled, this, &TuningDialog::transmitToggled);
    connect(tone_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_ && check(session_.setTone(on))) reload();
    });
    connect(start_, &QCheckBox::toggled, this, &TuningDialog::autoStart);
    connect(ok_, &QPushButton::clicked, this, &TuningDialog::apply);
    reload();
}

void TuningDialog::reload() {
    loading_ = true;
    const int point = session_.point();
    const auto texts = tuningPointFrequencies(image_, testChannel_, point, decimalSeparator());
    rx_->setText(displayText(texts[0]));
    tx_->setText(displayText(texts[1]));
    // The session value is zero-based and the display adds one; the spin box and slider get the
    // same number.
    const int shown = session_.value() + 1;
    shown_->setText(QString::asprintf("%d", shown));
    spin_->setValue(shown);
    slider_->setValue(shown);
    voltage_->setText(QString::fromStdString(session_.voltageText()));
    if (session_.points() > 1) tabs_->setCurrentIndex(point);
    const bool live = session_.liveReading();
    // In live reading mode the box shows whether live reading is on; in the other modes it shows
    // whether the radio is transmitting.
    transmit_->setChecked(session_.mode() == kModeLiveReading ? live : session_.transmitting());
    tone_->setEnabled(session_.toneAllowed());
    tone_->setChecked(session_.tone());
    // The timer runs exactly while live reading is on and is started only if it is not already
    // running.
    if (live && !timer_->isActive()) timer_->start();
    if (!live) timer_->stop();
    loading_ = false;
}

bool TuningDialog::check(bool ok) {
    // Returns true only for a success before the dialog has ended. A failure that is not a link
    // failure returns false and leaves the dialog open.
    if (ok || ended_) return !ended_ && ok;
    if (session_.linkFailed()) {
        ended_ = true;
        timer_->stop();
        showFailure();
        // QDialog::reject() is called directly, so the override does not call cancel() on a failed
        // link.
        QDialog::reject();
    }
    return false;
}

void TuningDialog::showFailure() {
    Message m;
    composeLinkMessage(session_.code, m);
    showMessage(this, m);
}

void TuningDialog::valueChanged(int shown) {
    if (loading_) return;
    if (check(session_.setShownValue(shown))) reload();
}

void TuningDialog::pointChanged(int point) {
    // currentChanged sends -1 when the bar has no tabs. Auto start is unchecked first; autoStart()
    // ignores the unchecking.
    if (loading_ || point < 0) return;
    start_->setChecked(false);
    if (check(session_.selectPoint(point))) reload();
}

void TuningDialog::transmitToggled(bool on) {
    if (loading_) return;
    if (check(session_.setTransmit(on))) reload();
}

void TuningDialog::autoStart(bool on) {
    // Only checking the box starts an adjustment. Tabs and OK are disabled while autoAdjust()
    // runs.
    if (loading_ || !on) return;
    tabs_->setEnabled(false);
    ok_->setEnabled(false);
    const bool ok = session_.autoAdjust();
    tabs_->setEnabled(session_.points() > 1);
    ok_->setEnabled(true);
    // The box is unchecked under loading_ so that the toggle does not run autoStart() again.
    loading_ = true;
    start_->setChecked(false);
    loading_ = false;
    if (check(ok)) reload();
}

void TuningDialog::apply() {
    // The timer is stopped and ended_ set before apply(), so no tick or other action reaches the
    // session after it. Only a link failure turns OK into a reject with a message.
    timer_->stop();
    ended_ = true;
    if (!session_.apply() && session_.linkFailed()) {
        showFailure();
        QDialog::reject();
        return;
    }
    accept();
}

void TuningDialog::reject() {
    // When the session has already ended, the dialog just closes. Otherwise the session is
    // cancelled, and a message is shown only if the link failed.
    if (ended_) return QDialog::reject();
    timer_->stop();
    ended_ = true;
    if (!session_.cancel() && session_.linkFailed()) showFailure();
    QDialog::reject();
}

}  // namespace dlu
