#pragma once
// The special alert tone window: the registered form of CSplAlertToneView,
// with the eight pattern tabs over the editors, the steps in two columns and
// the pattern overview below them, its cells painted from the palette.

#include "forms/qt/form_window.h"
#include "views/signaling/alert_tone_view.h"

class QLabel;

namespace dlu {

class CAlertToneWindow : public CFormWindow {
    Q_OBJECT
  public:
    explicit CAlertToneWindow(CRadioData& data, WindowHost* host = nullptr, QWidget* parent = nullptr);

    CSplAlertToneView& view() { return static_cast<CSplAlertToneView&>(binder()); }
    // The Alert Test dialog's 0x8008: select the pattern's tab and reload.
    void showPattern(int pattern);
    // The dialog the Alert Test button opens; tests replace it.
    std::function<void(CAlertToneWindow& window, int pattern)> runAlertTest;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void arrange();
    void paint(int control, CellColour colour);
};

// The main frame's factory of the window (command 32847).
QWidget* createAlertToneWindow(WindowHost& host, CRadioData& data);

}  // namespace dlu
