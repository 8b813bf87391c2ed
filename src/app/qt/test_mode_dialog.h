#pragma once
// The Test Mode dialog (138): the radio in tuning mode, worked live. Every
// setting goes to the radio as soon as it changes, through a CTestModeSession
// that never leaves the transmitter keyed. Controls carry their control IDs
// as object names. A failed command shows its message and closes the
// dialog; however the dialog ends, the session sends transmit off and the
// end command.

#include <QDialog>
#include <functional>
#include <memory>

#include "model/radio_data.h"
#include "service/test_mode.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;
class QSlider;
class QSpinBox;

namespace dlu {

class TestModeDialog : public QDialog {
    Q_OBJECT
  public:
    // `session` has entered test mode and started (CTestModeSession::start).
    // `printer`: the printer the main frame's printouts share, so that its
    // setup stays; none: the dialog keeps a printer of its own.
    TestModeDialog(CTestModeSession& session, CRadioData& image, QWidget* parent = nullptr,
                   QPrinter* printer = nullptr);
    ~TestModeDialog() override;

    // Double-click on an adjustment item: the Tuning dialog for it.
    void openAdjustmentItem(int item);
    // Check box 1574: the automatic measurement and its result dialog.
    void tuneAssistVoltage();
    // Print (button 1069): the printer's setup (Cancel stops), the adjustment
    // table read again, then the test-mode sheet.
    void print();
    // What Print asks first; the platform's print dialog unless a test
    // replaces it. False: the user cancelled.
    std::function<bool(QPrinter&)> printSetup;
    // The status line (the volume's note on the image).
    QString statusText() const;
    // Help: the focused control's context; for the item list the selected
    // item's.
    int helpContext() const;

  public slots:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reload();
    void setControlsEnabled(bool on);
    // Sends one setting; a failure shows its message and closes the dialog.
    void send(TestSetting which);
    bool check(bool ok);
    void channelChanged(int value);
    void storeVolume(int level);
    void setVolume(int level, TestSetting command);

    CTestModeSession& session_;
    CRadioData& image_;
    int typeCode_;
    bool loading_ = false;
    bool ended_ = false;
    bool spaceHeld_ = false;
    QSpinBox *channel_, *signalling_, *squelch_, *volumeSpin_;
    QLabel *rx_, *tx_, *toneRx_, *toneTx_, *status_;
    QListWidget* items_;
    QCheckBox *transmit_, *compander_, *assist_;
    QComboBox *bandwidth_, *msk_, *power_;
    QSlider* volume_;
    QLineEdit* volumeText_;
    QPushButton* printButton_;
    QPrinter* printer_;
    std::unique_ptr<QPrinter> ownPrinter_;
};

// The main frame's Test Mode command: the entry checks, then the dialog.
// Every failure shows its message; the port is closed afterwards. `printer`
// is the one the dialog's Print uses (none: a printer of its own).
void runTestMode(QWidget* parent, CRadioLink& link, CRadioData& image, QPrinter* printer = nullptr);

}  // namespace dlu
