#include "views/channel/qt/channel_info_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>

#include "forms/qt/qt_grid.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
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
    fitGrid();
}

// The zone number with its spin, the zone settings side by side, and the
// buttons in one row under the grid.
void CChannelInfoWindow::arrange() {
    QGridLayout* body = layoutHolding(layout(), control(kGroups[0]));
    if (!body) return;
    joinRow(body, {control(kZoneEdit), control(kZoneSpin)});
    std::vector<QWidget*> groups;
    for (int id : kGroups) groups.push_back(control(id));
    joinRow(body, groups);
    joinRow(body, {control(kZoneUpButton), control(kZoneDownButton), control(kChannelEditButton)});
    joinRow(body, {control(kFreeAreaValue)});
    body->setColumnStretch(3, 1);
    if (QWidget* grid = control(kChannelGrid)) body->setAlignment(grid, Qt::AlignLeft);
}

// The grid shows its heading row and 16 rows whole, however tall the style
// makes a row.
void CChannelInfoWindow::fitGrid() {
    auto* grid = qobject_cast<QtGrid*>(control(kChannelGrid));
    if (!grid) return;
    // A heading wider than its column widens the column.
    const QFontMetrics metrics(grid->font());
    for (int c = 1; c < grid->columnCount(); ++c) {
        const int needed = metrics.horizontalAdvance(displayText(grid->cellText(0, c))) + 10;
        if (needed > grid->columnWidth(c)) grid->setColumnWidth(c, needed);
    }
    int width = 2 * grid->QFrame::frameWidth(), height = width;
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    for (int r = 0; r < std::min(grid->rowCount(), 17); ++r) height += grid->rowHeight(r);
    if (grid->rowCount() > 17) width += grid->verticalScrollBar()->sizeHint().width();
    grid->setFixedSize(width, height);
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
