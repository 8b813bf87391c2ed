#pragma once
// The channel information window: the registered form of CChannelInfoView,
// with the zone controls side by side.

#include "forms/qt/form_window.h"
#include "views/channel/channel_info_view.h"

namespace dlu {

class CChannelInfoWindow : public CFormWindow {
    Q_OBJECT
  public:
    explicit CChannelInfoWindow(CRadioData& data, WindowHost* host = nullptr,
                                QWidget* parent = nullptr);

    CChannelInfoView& view() { return static_cast<CChannelInfoView&>(binder()); }

  protected:
    void moveTo(int id, const Rect& r) override;

  private:
    void arrange();
};

// The main frame's factory of the Channel Information window (kCmdChannelInfo).
QWidget* createChannelInfoWindow(WindowHost& host, CRadioData& data);

}  // namespace dlu
