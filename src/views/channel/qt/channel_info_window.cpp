#include "views/channel/qt/channel_info_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/qt/main_frame.h"
#include "forms/qt/form_controls.h"
#include "forms/qt/qt_grid.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "views/channel/qt/channel_dialogs.h"
#include "views/channel/qt/channel_edit_window.h"
#include "views/channel/qt/view_owner.h"

namespace dlu {

namespace {

std::vector<ControlHint> hintsFor(const CRadioData& data) {
    return {
        {.control = kZoneEdit, .width = 32},
        {.control = kZoneSpin, .step = 1, .minimum = 1, .maximum = data.zoneCount()},
        {.control = kDecodeConditionList, .endsGroup = true},
        {.control = kFreeAreaValue, .sameRow = true},
        {.control = kZoneDownButton, .sameRow = true},
        {.control = kChannelEditButton, .sameRow = true},
        // The cell editors float over the grid; no table row names them.
        {.control = -1, .dropDown = kSharedDropDown},
        {.control = -2, .dropDown = kToneEditor, .toneList = true},
    };
}

constexpr int kGroups[] = {1636, kZoneTypeLabel, kAudioControlGroup, kDecodeConditionGroup};

int virtualKeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        default:
            return 0;
    }
}

}  // namespace

CChannelInfoWindow::CChannelInfoWindow(CRadioData& data, QWidget* parent)
    : CChannelInfoWindow(new CChannelInfoView(data), parent) {}

CChannelInfoWindow::CChannelInfoWindow(CChannelInfoView* view, QWidget* parent)
    : CFormWindow(*view, hintsFor(view->data()), kTextChannelInfoCaption, kChannelInfoHelp, parent),
      view_(view) {
    new ViewOwner<CChannelInfoView>(view, this);
    view_->setFrameCaption = [this](const std::string& caption) {
        setWindowTitle(displayText(caption));
    };
    arrange();
    wire();
    view_->startUp(*this);
    fitGrid();
}

CChannelInfoWindow::~CChannelInfoWindow() {
    view_->refreshEditView = nullptr;
    view_->setFrameCaption = nullptr;
}

namespace {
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

void CChannelInfoWindow::wire() {
    CChannelInfoView& v = *view_;
    // Zone lists write their item and run the zone rules.
    for (int id : {kZoneAddList, kZoneTypeList, kAudioControlList, kDecodeConditionList}) {
        auto* list = qobject_cast<QComboBox*>(control(id));
        if (!list) continue;
        disconnect(list, &QComboBox::activated, this, nullptr);
        connect(list, &QComboBox::activated, this,
                [this, id](int index) { view_->zoneListChanged(id, index); });
    }
    // The zone edit and its spin reload the grid for the new zone.
    if (auto* edit = qobject_cast<CInputCharEdit*>(control(kZoneEdit))) {
        disconnect(edit, &CInputCharEdit::lostFocus, this, nullptr);
        connect(edit, &CInputCharEdit::lostFocus, this, [this] { view_->zoneEditDone(); });
    }
    if (QWidget* spin = control(kZoneSpin)) {
        for (const char* name : {"up", "down"}) {
            auto* b = spin->findChild<QToolButton*>(name);
            if (!b) continue;
            disconnect(b, &QToolButton::clicked, this, nullptr);
            const int delta = name[0] == 'u' ? -1 : 1;
            connect(b, &QToolButton::clicked, this, [this, delta] { view_->stepZone(delta); });
        }
    }
    auto button = [this](int id, int command) {
        if (auto* b = qobject_cast<QPushButton*>(control(id)))
            connect(b, &QPushButton::clicked, this, [this, command] { runCommand(command); });
    };
    button(kZoneUpButton, kCmdZoneUp);
    button(kZoneDownButton, kCmdZoneDown);
    button(kChannelEditButton, kCmdChannelEdit);

    // The cell edit box: after its own commit, the free area and the edit view follow.
    if (auto* editor = qobject_cast<CInputCharEdit*>(control(kCellEditor)))
        connect(editor, &CInputCharEdit::lostFocus, this, [this] {
            view_->showReadOnlyValue(kItemFreeArea, kFreeAreaValue, 0);
            view_->currentCellChanged();
        });
    // The lists over cells: keys and lost focus go to the view first.
    for (int id : {kSharedDropDown, kToneEditor}) {
        auto* list = qobject_cast<QComboBox*>(control(id));
        if (!list) continue;
        list->installEventFilter(this);
        if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    }
    if (auto* grid = qobject_cast<QtGrid*>(control(kChannelGrid))) {
        connect(grid, &QTableWidget::currentCellChanged, this,
                [&v](int, int, int, int) { v.currentCellChanged(); });
    }
}

bool CChannelInfoWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int id : {kSharedDropDown, kToneEditor}) {
        auto* list = qobject_cast<QComboBox*>(control(id));
        if (!list || (watched != list && watched != list->lineEdit())) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            WindowMessage m;
            m.type = WindowMessage::KeyDown;
            m.control = id;
            m.key = virtualKeyOf(key);
            m.shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (m.key && view_->cellEditor() == id) return view_->onKeyDown(m);
        } else if (event->type() == QEvent::FocusOut && view_->cellEditor() == id) {
            auto* focus = static_cast<QFocusEvent*>(event);
            QWidget* now = QApplication::focusWidget();
            if (focus->reason() != Qt::PopupFocusReason &&
                !focusInsideList(list, now))
                view_->closeEditor(id, true);
        }
        break;
    }
    return CFormWindow::eventFilter(watched, event);
}

void CChannelInfoWindow::moveTo(int id, const Rect& r) {
    if (id != kSharedDropDown && id != kToneEditor) return CFormWindow::moveTo(id, r);
    // A list over a cell covers the whole cell, so the cell's text does not
    // show around it.
    CFormWindow::moveTo(id, {r.left - 1, r.top, r.width - 1, r.height + 4});
}

bool CChannelInfoWindow::runCommand(int command) {
    return view_->runChannelCommand(command);
}

void CChannelInfoWindow::refresh() {
    if (int editor = view_->cellEditor()) view_->closeEditor(editor, false);
    view_->loadAll(0);
}

QWidget* createChannelInfoWindow(CMainFrame& frame) {
    auto* w = new CChannelInfoWindow(frame.data());
    QPointer<CChannelInfoWindow> window(w);
    CChannelInfoView& v = w->view();
    // The channel edit view follows the selected record.
    v.refreshEditView = [&frame](int record) {
        QMdiSubWindow* edit = frame.findWindow(kCmdOpenChannelEdit);
        QWidget* view = edit ? edit->widget() : nullptr;
        if (view && view->metaObject()->indexOfMethod("refreshRecord(int)") >= 0)
            QMetaObject::invokeMethod(view, "refreshRecord", Qt::DirectConnection,
                                      Q_ARG(int, record));
    };
    v.refreshScanInfo = [&frame] {
        // The scan information window, when it is open.
        if (QMdiSubWindow* scan = frame.findWindow(32820))
            if (QWidget* view = scan->widget())
                QMetaObject::invokeMethod(view, "refresh", Qt::DirectConnection);
    };
    v.openChannelEdit = [&frame] { frame.runCommand(kCmdOpenChannelEdit); };
    v.runDialog = [&frame, window](int dialog, int slot) {
        if (!window) return -1;
        return runChannelDialog(window, frame.data(), dialog, slot,
                                channelDialogLinks(frame, window));
    };
    registerChannelCommands(frame);
    // Closing the channel window closes the channel edit window too.
    QObject::connect(w, &QObject::destroyed, &frame, [&frame] {
        if (QMdiSubWindow* edit = frame.findWindow(kCmdOpenChannelEdit)) edit->close();
    });
    return w;
}

}  // namespace dlu
