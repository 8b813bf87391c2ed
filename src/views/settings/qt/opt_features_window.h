#pragma once
// The optional features window: the registered form of COptFeaturesView,
// with the status indicators laid out as a matrix beside a picture of the
// radio's display, and the transceiver password masked with a "show" box.

#include "forms/qt/form_window.h"
#include "views/settings/opt_features_view.h"

class QCheckBox;
class QLabel;

namespace dlu {

class COptFeaturesWindow : public CFormWindow {
    Q_OBJECT
  public:
    explicit COptFeaturesWindow(CRadioData& data, WindowHost* host = nullptr,
                                QWidget* parent = nullptr);

    COptFeaturesView& view() { return static_cast<COptFeaturesView&>(binder()); }
    QCheckBox* showPassword() const { return showPassword_; }
    // Redraws the display picture from the indicators in use, and shows the
    // captions of the rows enabled as their boxes are.
    void updatePicture();

  private:
    void fitNumericGrid();
    void placeDataChannel();
    void maskPassword();
    void arrangeIndicators();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QCheckBox* showPassword_ = nullptr;
    std::vector<std::pair<QWidget*, QLabel*>> captions_;  // column A box, its caption
};

// The main frame's factory of the optional features window (command 32818).
QWidget* createOptFeaturesWindow(WindowHost& host, CRadioData& data);

}  // namespace dlu
