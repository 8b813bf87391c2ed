#pragma once
// The Tuning dialog (141): one adjustment item of the radio, worked through a
// CTuningSession that the caller has opened. Controls carry their control
// IDs as object names. Escape, the window's close box and Cancel all put
// every point back; OK (1710) keeps the values. A link failure shows its
// message and ends the dialog; linkFailed() then tells the test mode.

#include <QDialog>

#include "model/radio_data.h"
#include "service/tuning_session.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabBar;
class QTimer;

namespace dlu {

class TuningDialog : public QDialog {
    Q_OBJECT
  public:
    TuningDialog(CTuningSession& session, const CRadioData& image, int testChannel,
                 QWidget* parent = nullptr);
    bool linkFailed() const { return session_.linkFailed(); }
    // The timer that drives the live reading (tests fire it by hand).
    QTimer* liveTimer() const { return timer_; }

  public slots:
    void reject() override;  // Cancel, Escape, the close box

  private:
    void reload();
    void valueChanged(int shown);
    void pointChanged(int point);
    void transmitToggled(bool on);
    void autoStart(bool on);
    void apply();
    // After a session call: a failure shows its message and ends the dialog.
    bool check(bool ok);
    void showFailure();

    CTuningSession& session_;
    const CRadioData& image_;
    int testChannel_;
    bool loading_ = false;
    bool ended_ = false;
    QTabBar* tabs_;
    QLabel *rx_, *tx_, *shown_, *voltage_;
    QSpinBox* spin_;
    QSlider* slider_;
    QCheckBox *transmit_, *start_, *tone_;
    QGroupBox *auto_, *voltageGroup_;
    QPushButton* ok_;
    QTimer* timer_;
};

}  // namespace dlu
