#pragma once
// The channel information window: the form window of CChannelInfoView, with
// the zone controls, the channel grid and its in-place editors.

#include <QPointer>
#include <memory>

#include "forms/qt/form_window.h"
#include "views/channel/channel_info_view.h"

namespace dlu {

class CMainFrame;

class CChannelInfoWindow : public CFormWindow {
    Q_OBJECT
  public:
    explicit CChannelInfoWindow(CRadioData& data, QWidget* parent = nullptr);
    ~CChannelInfoWindow() override;

    CChannelInfoView& view() { return *view_; }
    // A command of the window or of channel menu 161.
    bool runCommand(int command);

  public slots:
    // The image changed outside the window: reload everything.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveTo(int id, const Rect& r) override;

  private:
    CChannelInfoWindow(CChannelInfoView* view, QWidget* parent);
    void arrange();
    void fitGrid();
    void wire();

    CChannelInfoView* view_;
};

// The main frame's factory of the Channel Information window (command 32817).
QWidget* createChannelInfoWindow(CMainFrame& frame);

}  // namespace dlu
