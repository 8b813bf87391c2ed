/*
 * Builds and runs the Test Mode dialog, which drives a radio in test mode live through a
 * CTestModeSession. runTestMode enters test mode, starts the session on the image's first test
 * channel and only then opens the dialog. In the dialog, each control's handler writes one field
 * of session_.settings and sends that one setting. reload then copies the settings back into the
 * controls while loading_ is set, so those writes do not fire the handlers again. check turns a
 * failed command into a message and closes the dialog through done. Adjustment items, the
 * automatic measurement and Print disable the controls, run their own exchange with the radio,
 * then reload.
 */
#include "app/qt/test_mode_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt/control_name.h"
#include "app/qt/help_window.h"
#include "app/qt/tuning_dialog.h"
#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"
#include "print/qt/print_job.h"
#include "print/test_mode_sheet.h"
#include "service/tuning_session.h"

namespace dlu {

namespace {

// Image byte that holds the volume; storeVolume writes it there.
constexpr int kVolumeOffset = 0x0011;
// Top of the slider and spin range; storeVolume clamps to 0..kVolumeMax.
constexpr int kVolumeMax = 31;
// Help context returned when the focused control has none of its own.
constexpr int kDialogHelp = 65814;

// A spin box's edit field carries the edit control's ID.
QSpinBox* withEdit(QSpinBox* spin, int editId) {
    // findChild finds the spin box's inner line edit; if there is none, nothing is renamed and the
    // spin is returned as it was.
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setObjectName(QString::number(editId));
    return spin;
}

// The test channel's spin: steps wrap 16 -> 1 and 1 -> 16 and skip the
// channels the image does not define.
class TestChannelSpin : public QSpinBox {
  public:
    // Keyboard tracking is off, so a typed channel reaches valueChanged once, when editing
    // finishes, and not on every keystroke.
    TestChannelSpin(const CRadioData& image, QWidget* parent) : QSpinBox(parent), image_(image) {
        setRange(1, kTestChannelCount);
        setWrapping(true);
        setKeyboardTracking(false);
    }
    // Moves one channel at a time through stepTestChannel, so a step of several moves that many
    // defined channels rather than adding to the value; steps = -3 calls it three times with -1.
    void stepBy(int steps) override {
        int channel = value();
        for (int i = 0; i < std::abs(steps); ++i)
            channel = stepTestChannel(image_.bytes(), channel, steps > 0 ? 1 : -1);
        setValue(channel);
    }

  private:
    // Held by reference, so the image must outlive the spin box.
    const CRadioData& image_;
};

// Each pair is a display-text ID and the value stored as the item's data; selectValue and the
// change handlers go by that data, not by the row index.
void fillChoices(QComboBox* box, std::initializer_list<std::pair<uint32_t, int>> choices) {
    for (const auto& [text, value] : choices) box->addItem(displayText(text), value);
}

// findData gives -1 for a value that is not among the items; max turns that into index 0, so an
// unknown value shows the first choice.
void selectValue(QComboBox* box, int value) {
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

// Dialog 273: the automatic measurement's ten values, row by row.
class MeasurementDialog : public QDialog {
  public:
    // The caller reads the exec result: Accepted writes the measurement to the radio, Rejected
    // cancels it.
    MeasurementDialog(const std::array<uint8_t, 20>& values, QWidget* parent) : QDialog(parent) {
        setObjectName("273");
        setWindowTitle(displayText(10014054));
        auto* layout = new QVBoxLayout(this);
        auto* grid = new QTableWidget(2, 5, this);
        grid->setObjectName("grid");
        const uint32_t rows[] = {10014059, 10014060};
        const uint32_t columns[] = {10001026, 10015004, 10015005, 10015006, 10001025};
        for (int r = 0; r < 2; ++r) grid->setVerticalHeaderItem(r, new QTableWidgetItem(displayText(rows[r])));
        for (int c = 0; c < 5; ++c)
            grid->setHorizontalHeaderItem(c, new QTableWidgetItem(displayText(columns[c])));
        // Value i goes to row i / 5 and column i % 5, so values 0-4 fill the first row and values
        // 5-9 the second.
        for (int i = 0; i < 10; ++i) {
            // Each value is two bytes, low byte first; bytes 0x34 then 0x12 give 0x1234 = 4660.
            const int value = values[2 * i] | values[2 * i + 1] << 8;
            auto* cell = new QTableWidgetItem(QString::number(value));
            // With only ItemIsEnabled set, the cells can be neither selected nor edited.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(i / 5, i % 5, cell);
        }
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // With both scroll bars off and AdjustToContents, the table grows to show all ten cells
        // without scrolling.
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        grid->setMinimumWidth(560);
        layout->addWidget(grid);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(displayText(10001001), QDialogButtonBox::AcceptRole);
        buttons->addButton(displayText(10001002), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }
};

}  // namespace

TestModeDialog::TestModeDialog(CTestModeSession& session, CRadioData& image, QWidget* parent,
                               QPrinter* printer)
    : QDialog(parent), session_(session), image_(image), typeCode_(image.radioType()), printer_(printer) {
    // Without a shared printer, the dialog makes a high-resolution one that ownPrinter_ owns;
    // printer_ points at whichever printer is in use.
    if (!printer_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_ = ownPrinter_.get();
    }
    printSetup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    setObjectName("138");
    setWindowTitle(displayText(10014001));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    layout->addLayout(top);

    // Left: channel, signalling and the settings.
    auto* form = new QGridLayout();
    top->addLayout(form);
    int row = 0;
    // label puts its text in column 0 of the current row, so it must be called before the control
    // whose addWidget advances row.
    auto label = [&](uint32_t text) { form->addWidget(new QLabel(displayText(text), this), row, 0); };

    label(10014002);
    channel_ = named(new TestChannelSpin(image_, this), 1127);
    // The spin box and its inner edit carry separate control IDs.
    withEdit(channel_, 1128);
    form->addWidget(channel_, row++, 1);
    rx_ = named(new QLabel(this), 1044);
    tx_ = named(new QLabel(this), 1045);
    form->addWidget(new QLabel(displayText(10014004), this), row, 0);
    form->addWidget(rx_, row++, 1);
    form->addWidget(new QLabel(displayText(10014005), this), row, 0);
    form->addWidget(tx_, row++, 1);

    label(10014007);
    signalling_ = named(new QSpinBox(this), 1062);
    withEdit(signalling_, 1060);
    signalling_->setRange(1, testSignallingMax(typeCode_));
    signalling_->setKeyboardTracking(false);
    form->addWidget(signalling_, row++, 1);
    toneRx_ = named(new QLabel(this), 1050);
    toneTx_ = named(new QLabel(this), 1051);
    form->addWidget(new QLabel(displayText(10014004), this), row, 0);
    form->addWidget(toneRx_, row++, 1);
    form->addWidget(new QLabel(displayText(10014005), this), row, 0);
    form->addWidget(toneTx_, row++, 1);

    label(10014008);
    bandwidth_ = named(new QComboBox(this), 1055);
    // Type code 2 gets three bandwidth choices with data 2, 1 and 0; every other type gets two,
    // with data 1 and 0.
    if (typeCode_ == 2)
        fillChoices(bandwidth_, {{10014011, 2}, {10014040, 1}, {10001028, 0}});
    else
        fillChoices(bandwidth_, {{10001027, 1}, {10001028, 0}});
    form->addWidget(bandwidth_, row++, 1);
    label(10014009);
    msk_ = named(new QComboBox(this), 1057);
    fillChoices(msk_, {{10021011, 0}, {10021012, 1}});
    form->addWidget(msk_, row++, 1);
    label(10014010);
    squelch_ = named(new QSpinBox(this), 1166);
    withEdit(squelch_, 1493);
    squelch_->setRange(0, 9);
    squelch_->setKeyboardTracking(false);
    form->addWidget(squelch_, row++, 1);
    label(10014012);
    power_ = named(new QComboBox(this), 1058);
    fillChoices(power_, {{10001026, 0}, {10001025, 1}});
    form->addWidget(power_, row++, 1);
    compander_ = named(new QCheckBox(displayText(10014053), this), 1573);
    form->addWidget(compander_, row++, 0, 1, 2);
    transmit_ = named(new QCheckBox(displayText(10014041), this), 1070);
    form->addWidget(transmit_, row++, 0, 1, 2);

    // Right: the adjustment items.
    auto* right = new QVBoxLayout();
    // Stretch 1 gives the list side any extra width.
    top->addLayout(right, 1);
    right->addWidget(new QLabel(displayText(10014031), this));
    items_ = named(new QListWidget(this), 1056);
    // One list row per adjustment item, so a row index is the item index that openAdjustmentItem
    // and helpContext take.
    for (int i = 0; i < kAdjustmentItemCount; ++i)
        items_->addItem(displayText(adjustmentItemName(i, typeCode_)));
    items_->setMinimumWidth(260);
    right->addWidget(items_, 1);
    assist_ = named(new QCheckBox(displayText(10014054), this), 1574);
    right->addWidget(assist_);

    // Volume.
    auto* volumeGroup = new QGroupBox(displayText(10014014), this);
    auto* volumeRow = new QHBoxLayout(volumeGroup);
    volumeRow->addWidget(new QLabel("1", volumeGroup));
    volume_ = named(new QSlider(Qt::Horizontal, volumeGroup), 1072);
    volume_->setRange(0, kVolumeMax);
    volume_->setPageStep(1);
    volumeRow->addWidget(volume_, 1);
    volumeRow->addWidget(new QLabel("31", volumeGroup));
    volumeText_ = named(new QLineEdit(volumeGroup), 1497);
    volumeText_->setReadOnly(true);
    volumeText_->setMaximumWidth(40);
    volumeRow->addWidget(volumeText_);
    volumeSpin_ = named(new QSpinBox(volumeGroup), 1093);
    volumeSpin_->setRange(0, kVolumeMax);
    volumeSpin_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Hiding the edit and narrowing the spin leaves only its arrows; its value serves to tell an
    // up step from a down step.
    if (auto* edit = volumeSpin_->findChild<QLineEdit*>()) edit->hide();
    volumeSpin_->setMaximumWidth(24);
    volumeRow->addWidget(volumeSpin_);
    layout->addWidget(volumeGroup);

    status_ = new QLabel(this);
    status_->setObjectName("status");
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    printButton_ = named(buttons->addButton(displayText(10014013), QDialogButtonBox::ActionRole), 1069);
    // No button is auto-default, and keyPressEvent swallows Enter, so Enter never triggers Print
    // or Close.
    printButton_->setAutoDefault(false);
    connect(printButton_, &QPushButton::clicked, this, &TestModeDialog::print);
    auto* close = named(buttons->addButton(displayText(kTextClose), QDialogButtonBox::RejectRole), 1);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Help asks for the context only when it is requested, so the focus at that moment decides it.
    addHelpButton(this, buttons, [this] { return helpContext(); });
    layout->addWidget(buttons);

    // Dialog start shows the radio's volume (from the adjustment table); the
    // image's copy of it changes only when the user moves the volume, so
    // opening the test mode leaves the image as it was.
    reload();

    // The filter is installed on the whole application, so Space reaches eventFilter from
    // whichever child has focus; the destructor removes it.
    qApp->installEventFilter(this);
    // Handlers are connected only after the first reload, so filling the controls sends nothing;
    // later reloads rely on loading_ instead.
    connect(channel_, &QSpinBox::valueChanged, this, &TestModeDialog::channelChanged);
    connect(signalling_, &QSpinBox::valueChanged, this, [this](int v) {
        if (loading_) return;
        session_.settings.signalling = v;
        // reload runs before the send, so the tone texts follow the new signalling before the
        // command goes out.
        reload();
        send(TestSetting::signalling);
    });
    // The pointer to member lets one lambda serve bandwidth, mskRate and power; the value stored
    // is the item's data, not its index.
    auto choice = [this](QComboBox* box, int TestSettings::*field, TestSetting which) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, field, which] {
            if (loading_) return;
            session_.settings.*field = box->currentData().toInt();
            send(which);
        });
    };
    choice(bandwidth_, &TestSettings::bandwidth, TestSetting::bandwidth);
    choice(msk_, &TestSettings::mskRate, TestSetting::mskRate);
    choice(power_, &TestSettings::power, TestSetting::power);
    connect(squelch_, &QSpinBox::valueChanged, this, [this](int v) {
        if (loading_) return;
        session_.settings.squelch = v;
        send(TestSetting::squelch);
    });
    connect(compander_, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_) return;
        session_.settings.compander = on;
        send(TestSetting::compander);
    });
    connect(transmit_, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_) return;
        // Transmit goes through setTransmit, not send. A refusal ends in check; on success, reload
        // shows session_.transmitting().
        if (check(session_.setTransmit(on))) reload();
    });
    // While the slider is dragged, valueChanged is ignored and the value is sent once, on release;
    // keyboard and page steps, with the slider not down, send at once.
    connect(volume_, &QSlider::sliderReleased, this,
            [this] { setVolume(volume_->value(), TestSetting::volume); });
    connect(volume_, &QSlider::valueChanged, this, [this](int v) {
        if (!loading_ && !volume_->isSliderDown()) setVolume(v, TestSetting::volume);
    });
    connect(volumeSpin_, &QSpinBox::valueChanged, this, [this](int v) {
        if (loading_) return;
        // The new value is compared with the stored volume to choose the command: stored 10 and an
        // up arrow give 11 and volumeUp, and setVolume then stores 11.
        setVolume(v, v > session_.settings.volume ? TestSetting::volumeUp : TestSetting::volumeDown);
    });
    connect(items_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openAdjustmentItem(items_->row(item)); });
    connect(assist_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !loading_) tuneAssistVoltage();
    });
}

TestModeDialog::~TestModeDialog() {
    qApp->removeEventFilter(this);
    session_.close();
}

QString TestModeDialog::statusText() const { return status_->text(); }

int TestModeDialog::helpContext() const {
    if (QWidget* focus = focusWidget()) {
        if (focus == items_) {
            // With no current row, the dialog's context is returned; otherwise the selected item's
            // own context.
            const int item = items_->currentRow();
            return item < 0 ? kDialogHelp : static_cast<int>(adjustmentItemHelp(item, typeCode_));
        }
        const std::pair<QWidget*, int> contexts[] = {
            {channel_, 68608},   {signalling_, 68609}, {transmit_, 68626}, {bandwidth_, 68628},
            {msk_, 68629},       {squelch_, 68630},    {power_, 68631},    {compander_, 68632},
            {assist_, 68633},    {volume_, 68634},     {volumeSpin_, 68634}, {printButton_, 68627}};
        // isAncestorOf also matches focus inside a control, such as a spin box's inner edit; the
        // slider and the volume spin share one context.
        for (const auto& [control, context] : contexts)
            if (focus == control || control->isAncestorOf(focus)) return context;
    }
    return kDialogHelp;
}

void TestModeDialog::reload() {
    // loading_ stays true throughout, so the setValue and setChecked calls below do not run the
    // handlers and send again.
    loading_ = true;
    const TestSettings& s = session_.settings;
    const char decimal = decimalSeparator();
    channel_->setValue(s.channel);
    const auto frequencies = tuningPointFrequencies(image_, s.channel, 0, decimal);
    // frequencies[0] is the receive text and frequencies[1] the transmit text, both for the
    // current channel.
    rx_->setText(" " + displayText(frequencies[0]));
    tx_->setText(" " + displayText(frequencies[1]));
    signalling_->setValue(s.signalling);
    const auto tones = testSignallingTexts(s.signalling, typeCode_, decimal);
    toneRx_->setText(" " + displayText(tones[0]));
    toneTx_->setText(" " + displayText(tones[1]));
    selectValue(bandwidth_, s.bandwidth);
    selectValue(msk_, s.mskRate);
    selectValue(power_, s.power);
    squelch_->setValue(s.squelch);
    compander_->setChecked(s.compander);
    transmit_->setChecked(session_.transmitting());
    volume_->setValue(s.volume);
    volumeSpin_->setValue(s.volume);
    volumeText_->setText(QString::number(s.volume));
    loading_ = false;
}

void TestModeDialog::setControlsEnabled(bool on) {
    // Print and Close are not in this list, so they stay enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{channel_, signalling_, bandwidth_, msk_, squelch_,
                                                      power_, compander_, transmit_, items_, assist_,
                                                      volume_, volumeSpin_})
        w->setEnabled(on);
}

bool TestModeDialog::check(bool ok) {
    // Returns true only when the command succeeded and the dialog has not ended. Only the first
    // failure shows a message; failures after the end show nothing.
    if (ok) return !ended_;
    if (ended_) return false;
    Message m;
    // The message is composed before done closes the session, and it is shown on the parent
    // because the dialog is closing.
    composeServiceMessage(session_.code, m, session_.link());
    done(QDialog::Rejected);
    showMessage(parentWidget(), m);
    return false;
}

void TestModeDialog::send(TestSetting which) {
    // On success, reload shows the settings as the session now holds them.
    if (check(session_.send(which))) reload();
}

void TestModeDialog::channelChanged(int value) {
    // reload's setValue would otherwise re-enter here.
    if (loading_) return;
    // A typed channel the image does not define is refused.
    if (!testChannelDefined(image_.bytes(), value)) {
        // reload puts the previous channel back from the settings, and nothing is sent.
        reload();
        return;
    }
    session_.settings.channel = value;
    reload();
    send(TestSetting::channel);
}

void TestModeDialog::storeVolume(int level) {
    // Clamping turns 40 into 31 and -1 into 0.
    level = std::clamp(level, 0, kVolumeMax);
    session_.settings.volume = level;
    // The volume the user sets lives in image byte 0x0011 too; the radio
    // never gets that byte from a write, but the image is modified when the
    // byte really changes, and the user is told.
    if (image_.readByte(kVolumeOffset) != level) {
        image_.writeByte(kVolumeOffset, static_cast<uint8_t>(level));
        status_->setText(displayText(kOwnVolumeModified));
    }
}

void TestModeDialog::setVolume(int level, TestSetting command) {
    // The volume is stored first, so the session's value and the image byte are set before the
    // command goes out.
    storeVolume(level);
    send(command);
}

void TestModeDialog::openAdjustmentItem(int item) {
    if (ended_ || item < 0 || item >= kAdjustmentItemCount) return;
    // The controls stay disabled on every failure path, because each of those paths closes the
    // dialog.
    setControlsEnabled(false);
    if (!check(session_.readTable())) return;
    bool failed = false;
    {
        // The inner scope ends the tuning session and its dialog before the test mode either goes
        // on or closes.
        CTuningSession tuning(session_, item, typeCode_);
        if (!tuning.open()) {
            failed = true;
            // The tuning session's own code is used when it set one, otherwise the test session's;
            // check(false) then shows that code's message.
            session_.fail(tuning.code ? tuning.code : session_.code);
            check(false);
            return;
        }
        TuningDialog dialog(tuning, image_, session_.settings.channel, this);
        dialog.exec();
        failed = dialog.linkFailed();
    }
    if (failed) {
        // The Tuning dialog has shown the message; the test mode ends too.
        done(QDialog::Rejected);
        return;
    }
    // After tuning, every setting is sent again before the controls come back.
    if (!check(session_.sendAll())) return;
    reload();
    setControlsEnabled(true);
    items_->setFocus();
}

void TestModeDialog::tuneAssistVoltage() {
    if (ended_) return;
    setControlsEnabled(false);
    CRadioLink& link = session_.link();
    // c collects the link's failure code; fail stores it so that check can compose the message.
    int c = 0;
    // Transmit is turned off first, and the measurement runs only if that succeeded.
    bool ok = session_.setTransmit(false);
    if (ok) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = link.autoMeasure(&c);
        QApplication::restoreOverrideCursor();
        if (ok) {
            MeasurementDialog result(link.measurementResult(), this);
            // Accept writes the measured values to the radio; Reject cancels the measurement.
            ok = result.exec() == QDialog::Accepted ? link.writeMeasurement(link.measurementResult(), &c)
                                                    : link.cancelMeasurement(&c);
        }
        if (!ok) session_.fail(c);
    }
    if (!check(ok)) return;
    loading_ = true;
    // The check box acts as a command: it is cleared after each run, with loading_ set around the
    // change.
    assist_->setChecked(false);
    loading_ = false;
    setControlsEnabled(true);
    reload();
    assist_->setFocus();
}

void TestModeDialog::print() {
    if (ended_) return;
    printer_->setDocName(print::jobDocumentName());
    // Cancelling the setup returns before anything is read from the radio.
    if (!printSetup || !printSetup(*printer_)) return;
    // The sheet shows what the radio holds now.
    if (!check(session_.readTable())) return;
    reload();
    // The orientation follows the page layout chosen in the setup.
    const bool landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
    const print::PrintJob job(
        image_, print::testModeSheet(image_, session_.settings.channel, session_.table, decimalSeparator()),
        landscape);
    // A failed printout shows a message, but the test mode goes on.
    if (!job.printAll(*printer_)) showMessage(this, kOwnPrintFailed, kCaptionError, kMsgOk | kMsgIconStop);
}

void TestModeDialog::done(int result) {
    // ended_ lets the session close only on the first call; QDialog::done still runs every time.
    if (!ended_) {
        ended_ = true;
        session_.close();  // transmit off, end command, port closed
    }
    QDialog::done(result);
}

bool TestModeDialog::eventFilter(QObject* watched, QEvent* event) {
    // Space keys the transmitter wherever the focus is in the dialog (a held
    // key acts once until it is released).
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only Space events aimed at widgets in this dialog's window are consumed; all other events
    // pass on.
    if (key->key() != Qt::Key_Space || !widget || widget->window() != this) return false;
    if (event->type() == QEvent::KeyRelease) {
        // Releases are consumed too, so the focused control never sees Space; only a real release,
        // not an auto-repeat, rearms the key.
        if (!key->isAutoRepeat()) spaceHeld_ = false;
        return true;
    }
    if (!key->isAutoRepeat() && !spaceHeld_ && transmit_->isEnabled()) {
        spaceHeld_ = true;
        // click toggles transmit_, so each new press flips the transmitter through its toggled
        // handler.
        transmit_->click();
    }
    return true;
}

void TestModeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Checking the box fires its toggled handler, which starts tuneAssistVoltage.
        if (focusWidget() == assist_ && assist_->isEnabled()) assist_->setChecked(true);
        return;  // Enter never closes the dialog
    }
    QDialog::keyPressEvent(event);
}

void runTestMode(QWidget* parent, CRadioLink& link, CRadioData& image, QPrinter* printer) {
    int code = 0;
    // code comes from enterTestMode or is copied from the session; fail composes the message from
    // it.
    auto fail = [&] {
        Message m;
        composeServiceMessage(code, m, link);
        showMessage(parent, m);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool entered = enterTestMode(link, image, code);
    QApplication::restoreOverrideCursor();
    if (!entered) return fail();
    CTestModeSession session(link);
    // The session starts on the image's first test channel.
    session.settings.channel = firstTestChannel(image.bytes());
    if (!session.start()) {
        code = session.code;
        return fail();
    }
    TestModeDialog dialog(session, image, parent, printer);
    // exec blocks until the dialog ends; the dialog's destructor then closes the session.
    dialog.exec();
}

}  // namespace dlu
