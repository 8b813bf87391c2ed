#pragma once
// The channel edit window: the registered form of CChannelEditView, one
// channel slot of the current zone with every setting, with zone and channel
// side by side on top.

#include "forms/qt/form_window.h"
#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_functions.h"

namespace dlu {

class CChannelEditWindow : public CFormWindow {
    Q_OBJECT
  public:
    // `selectedSlot`: the channel information window's selected slot, -1 if none.
    CChannelEditWindow(CRadioData& data, int selectedSlot, WindowHost* host = nullptr,
                       QWidget* parent = nullptr);

    CChannelEditView& view() { return static_cast<CChannelEditView&>(binder()); }

  protected:
    bool event(QEvent* event) override;

  private:
    void arrange();
};

// The main frame's factory of the channel edit window (kCmdOpenChannelEdit).
QWidget* createChannelEditWindow(WindowHost& host, CRadioData& data);

// Where the channel dialogs opened from `opener` send their refresh requests.
ChannelDialogLinks channelDialogLinks(WindowHost* host, CFormWindow* opener);

}  // namespace dlu
