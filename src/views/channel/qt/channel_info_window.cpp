#include "views/channel/qt/channel_info_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>

#include "model/radio_data.h"
#include "views/channel/qt/channel_dialogs.h"
#include "views/channel/qt/channel_edit_window.h"

namespace dlu {

namespace {

constexpr int kGroups[] = {1636, kZoneTypeLabel, kAudioControlGroup, kDecodeConditionGroup};

// Takes the widgets out of their cells and puts them in one row, left aligned,
// where the first of them stood.
void joinRow(QGridLayout* body, const std::vector<QWidget*>& widgets) {
    if (!body || widgets.empty() || !widgets[0] || body->indexOf(widgets[0]) < 0) return;
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    body->getItemPosition(body->indexOf(widgets[0]), &row, &col, &rowSpan, &colSpan);
    auto* strip = new QHBoxLayout;
    for (QWidget* w : widgets) {
        if (!w) continue;
        body->removeWidget(w);
        strip->addWidget(w);
    }
    strip->addStretch(1);
    body->addLayout(strip, row, col, 1, 4 - col);
}

}  // namespace

CChannelInfoWindow::CChannelInfoWindow(CRadioData& data, WindowHost* host, QWidget* parent)
    : CFormWindow(kChannelInfoForm, data, host, kCmdChannelInfo, parent, Start::Later) {
    QPointer<CChannelInfoWindow> self(this);
    view().runDialog = [self, &data](int dialog, int slot) {
        if (!self) return -1;
        return runChannelDialog(self, data, dialog, slot,
                                channelDialogLinks(self->binder().host(), self));
    };
    arrange();
    start();
}

// The zone number with its spin, the zone settings side by side, and the
// buttons in one row under the grid.
void CChannelInfoWindow::arrange() {
    QGridLayout* body = layoutHolding(layout(), control(kGroups[0]));
    if (!body) return;
    std::vector<QWidget*> groups;
    for (int id : kGroups) groups.push_back(control(id));
    joinRow(body, groups);
    joinRow(body, {control(kZoneUpButton), control(kZoneDownButton), control(kChannelEditButton)});
    joinRow(body, {control(kFreeAreaValue)});
    body->setColumnStretch(3, 1);
    if (QWidget* grid = control(kChannelGrid)) body->setAlignment(grid, Qt::AlignLeft);
}

void CChannelInfoWindow::moveTo(int id, const Rect& r) {
    if (id != kSharedDropDown && id != kToneEditor) return CFormWindow::moveTo(id, r);
    // A list over a cell covers the whole cell, so the cell's text does not
    // show around it.
    CFormWindow::moveTo(id, {r.left - 1, r.top, r.width - 1, r.height + 4});
}

QWidget* createChannelInfoWindow(WindowHost& host, CRadioData& data) {
    return new CChannelInfoWindow(data, &host);
}

}  // namespace dlu
