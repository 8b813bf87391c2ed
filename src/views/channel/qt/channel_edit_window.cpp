/*
 * Builds the Qt window for the channel edit form and links its view to the channel dialogs. The
 * base is constructed with Start::Later, so the dialog hook, the selected slot and the rearranged
 * layout are all in place before start() runs. channelDialogLinks hands each dialog callbacks,
 * reached through the host, that refresh the information window, the edit window and the opener.
 * createChannelEditWindow takes its starting slot from the information window's selection.
 */
#include "views/channel/qt/channel_edit_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

#include "model/radio_data.h"
#include "views/channel/channel_info_view.h"
#include "views/channel/qt/channel_dialogs.h"

namespace dlu {

CChannelEditWindow::CChannelEditWindow(CRadioData& data, int selectedSlot, WindowHost* host,
                                       QWidget* parent)
    : CFormWindow(kChannelEditForm, data, host, kCmdOpenChannelEdit, parent, Start::Later) {
    // The hook can be called after the window is gone, so a QPointer lets it answer -1, the
    // cancelled result, instead of using a deleted window.
    QPointer<CChannelEditWindow> self(this);
    view().runDialog = [self, &data](int dialog, int slot) {
        if (!self) return -1;
        return runChannelDialog(self, data, dialog, slot,
                                channelDialogLinks(self->binder().host(), self));
    };
    view().selectSlot(selectedSlot);
    arrange();
    start();
}

// Zone and channel side by side above the channel's settings.
void CChannelEditWindow::arrange() {
    QGridLayout* body = layoutHolding(layout(), control(kEditZoneEdit));
    if (!body) return;
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    // Controls the form lacks are skipped; the rest leave the grid and join the strip in this
    // order.
    for (int id : {1585, kEditZoneEdit, kEditZoneSpin, 1038, kEditChannelEdit, kEditChannelSpin}) {
        QWidget* w = control(id);
        if (!w) continue;
        removeFromLayout(body, w);
        strip->addWidget(w);
        // A spin's buttons stand against their field; a label keeps its gap.
        if (id == 1585 || id == 1038) strip->addSpacing(6);
        // A wider gap after the zone's spin separates the zone pair from the channel pair.
        if (id == kEditZoneSpin) strip->addSpacing(16);
    }
    strip->addStretch(1);
    // The strip fills row 0 across columns 0 to 3 of the grid.
    body->addLayout(strip, 0, 0, 1, 4);
    if (auto* frame = qobject_cast<QGroupBox*>(control(1215))) {
        if (auto* inner = qobject_cast<QGridLayout*>(frame->layout()))
            inner->setColumnStretch(2, 1);
    }
}

bool CChannelEditWindow::event(QEvent* event) {
    // Inside the main frame the window takes the frame's font: fit it again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        QTimer::singleShot(0, this, [this] { fitParent(); });
    if (event->type() == QEvent::WindowActivate) view().activated();
    return CFormWindow::event(event);
}

ChannelDialogLinks channelDialogLinks(WindowHost* host, CFormWindow* opener) {
    QPointer<CFormWindow> from(opener);
    ChannelDialogLinks links;
    // Without a host every link stays default-constructed.
    if (!host) return links;
    links.refreshInfo = [host](int) {
        if (FormBinder* info = host->findForm(kCmdChannelInfo)) info->imageChanged({});
    };
    links.refreshEdit = [host](int slot) {
        if (auto* edit = dynamic_cast<CChannelEditView*>(host->findForm(kCmdOpenChannelEdit)))
            edit->refreshRequest(kRefreshSetsSlot, slot);
    };
    // The opener may be destroyed before the dialog ends, so the QPointer is checked on each call.
    links.refreshOpener = [from](int) {
        if (from) from->refresh();
    };
    links.showHelp = [host](int context) { host->showHelp(context); };
    return links;
}

QWidget* createChannelEditWindow(WindowHost& host, CRadioData& data) {
    auto* info = dynamic_cast<CChannelInfoView*>(host.findForm(kCmdChannelInfo));
    // With no information window open, -1 is passed, meaning no slot is selected.
    return new CChannelEditWindow(data, info ? info->currentSlot() : -1, &host);
}

}  // namespace dlu
