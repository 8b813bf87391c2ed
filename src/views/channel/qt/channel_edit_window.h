#pragma once
// The channel edit window: the form window of CChannelEditView, one channel
// slot of the current zone with every setting, kept in step with the channel
// information window.

#include <functional>

#include "forms/qt/form_window.h"
#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_functions.h"

namespace dlu {

class CMainFrame;

class CChannelEditWindow : public CFormWindow {
    Q_OBJECT
  public:
    // `selectedSlot`: the channel information window's selected slot, -1 if none.
    CChannelEditWindow(CRadioData& data, int selectedSlot, QWidget* parent = nullptr);
    ~CChannelEditWindow() override;

    CChannelEditView& view() { return *view_; }
    // A command of channel menu 161.
    bool runCommand(int command);
    // The slot the channel information window has selected, -1 if none; the
    // edit window follows it when that window asks for a refresh.
    std::function<int()> infoSlot;

    // The refresh request with its parameters (w, l).
    Q_INVOKABLE void refreshRequest(int w, int l);
    // The main frame's refresh request.
    Q_INVOKABLE void refresh();
    // The channel information window's refresh request with its record.
    Q_INVOKABLE void refreshRecord(int record);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CChannelEditWindow(CChannelEditView* view, int selectedSlot, QWidget* parent);
    void wire();
    void arrange();

    CChannelEditView* view_;
};

// The main frame's factory of the channel edit window (command 32773).
QWidget* createChannelEditWindow(CMainFrame& frame);

// Where the channel dialogs opened from `opener` send their refresh requests.
ChannelDialogLinks channelDialogLinks(CMainFrame& frame, QWidget* opener);

// Commands of channel menu 161 go to the active channel window: the edit
// window when it is active, else the channel information window, else the
// edit window. Both channel windows register them when they open.
void registerChannelCommands(CMainFrame& frame);

}  // namespace dlu
