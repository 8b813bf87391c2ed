#include "views/channel/qt/channel_edit_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "app/qt/main_frame.h"
#include "forms/qt/form_controls.h"
#include "model/channels.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "views/channel/channel_info_view.h"
#include "views/channel/qt/channel_dialogs.h"
#include "views/channel/qt/channel_info_window.h"
#include "views/channel/qt/view_owner.h"

namespace dlu {

namespace {

constexpr int kFieldWidth = 130;

constexpr int kDisplayFields[] = {kEditSpUnmute,        kEditWideNarrow,     kEditTxPower,
                                  kEditOptionSignaling, kEditBusyLockout,    kEditPttId,
                                  kEditScramblerCode,   kEditSystemReference};

std::vector<ControlHint> hintsFor(const CRadioData& data) {
    std::vector<ControlHint> hints = {
        {.control = kEditZoneEdit, .width = 40},
        {.control = kEditZoneSpin, .step = 1, .minimum = 1, .maximum = data.zoneCount()},
        {.control = kEditChannelEdit, .width = 40},
        {.control = kEditChannelSpin, .step = 1, .minimum = 1, .maximum = data.channelsPerZone()},
        {.control = kEditRxFrequency, .width = kFieldWidth},
        {.control = kEditTxFrequency, .width = kFieldWidth},
        {.control = kEditDecodeList, .width = kFieldWidth, .toneList = true},
        {.control = kEditEncodeList, .width = kFieldWidth, .toneList = true},
        {.control = kEditScramblerCode,
         .width = kFieldWidth,
         .dropDown = kSharedDropDown,
         .endsGroup = true},
        {.control = kEditPrimaryAddress, .width = kFieldWidth},
    };
    for (int id : kDisplayFields)
        if (id != kEditScramblerCode)
            hints.push_back({.control = id, .width = kFieldWidth, .dropDown = kSharedDropDown});
    return hints;
}

int itemOfTone(int control) {
    return control == kEditDecodeList ? kItemRxTone : kItemTxTone;
}

CChannelInfoWindow* infoWindow(CMainFrame& frame) {
    QMdiSubWindow* sub = frame.findWindow(kCmdChannelInfo);
    return sub ? qobject_cast<CChannelInfoWindow*>(sub->widget()) : nullptr;
}

CChannelEditWindow* editWindow(CMainFrame& frame) {
    QMdiSubWindow* sub = frame.findWindow(kCmdOpenChannelEdit);
    return sub ? qobject_cast<CChannelEditWindow*>(sub->widget()) : nullptr;
}

}  // namespace

CChannelEditWindow::CChannelEditWindow(CRadioData& data, int selectedSlot, QWidget* parent)
    : CChannelEditWindow(new CChannelEditView(data), selectedSlot, parent) {}

CChannelEditWindow::CChannelEditWindow(CChannelEditView* view, int selectedSlot, QWidget* parent)
    : CFormWindow(*view, hintsFor(view->data()), kTextChannelEditCaption, kChannelEditHelp, parent),
      view_(view) {
    new ViewOwner<CChannelEditView>(view, this);
    view_->closeWindow = [this] { requestClose(); };
    arrange();
    wire();
    view_->startUp(*this, selectedSlot);
    fitParent();
}

CChannelEditWindow::~CChannelEditWindow() {
    view_->notifyInfo = nullptr;
    view_->runDialog = nullptr;
    view_->closeWindow = nullptr;
}

// Zone and channel side by side above the channel's settings.
void CChannelEditWindow::arrange() {
    QGridLayout* body = layoutHolding(layout(), control(kEditZoneEdit));
    if (!body) return;
    auto* strip = new QHBoxLayout;
    for (int id : {1585, kEditZoneEdit, kEditZoneSpin, 1038, kEditChannelEdit, kEditChannelSpin}) {
        QWidget* w = control(id);
        if (!w) continue;
        body->removeWidget(w);
        strip->addWidget(w);
        if (id == kEditZoneSpin) strip->addSpacing(16);
    }
    strip->addStretch(1);
    body->addLayout(strip, 0, 0, 1, 4);
    if (auto* frame = qobject_cast<QGroupBox*>(control(1215))) {
        if (auto* inner = qobject_cast<QGridLayout*>(frame->layout()))
            inner->setColumnStretch(2, 1);
    }
}

void CChannelEditWindow::wire() {
    CChannelEditView& v = *view_;
    auto onLostFocus = [this](int id, std::function<void()> commit) {
        auto* edit = qobject_cast<CInputCharEdit*>(control(id));
        if (!edit) return;
        disconnect(edit, &CInputCharEdit::lostFocus, this, nullptr);
        connect(edit, &CInputCharEdit::lostFocus, this, [commit] { commit(); });
    };
    onLostFocus(kEditZoneEdit, [&v] { v.zoneEditDone(); });
    onLostFocus(kEditChannelEdit, [&v] { v.channelEditDone(); });
    onLostFocus(kEditRxFrequency, [&v] { v.frequencyDone(kItemRxFrequency); });
    onLostFocus(kEditTxFrequency, [&v] { v.frequencyDone(kItemTxFrequency); });
    onLostFocus(kEditPrimaryAddress, [&v] { v.primaryAddressDone(); });

    auto onSpin = [this](int id, std::function<void(int)> step) {
        QWidget* spin = control(id);
        if (!spin) return;
        for (const char* name : {"up", "down"}) {
            auto* b = spin->findChild<QToolButton*>(name);
            if (!b) continue;
            disconnect(b, &QToolButton::clicked, this, nullptr);
            const int delta = name[0] == 'u' ? -1 : 1;
            connect(b, &QToolButton::clicked, this, [step, delta] { step(delta); });
        }
    };
    onSpin(kEditZoneSpin, [&v](int delta) { v.stepZone(delta); });
    onSpin(kEditChannelSpin, [this, &v](int delta) {
        v.stepChannel(delta);
        QWidget::setFocus();
    });

    for (int id : {kEditDecodeList, kEditEncodeList}) {
        auto* list = qobject_cast<QComboBox*>(control(id));
        if (!list) continue;
        const int item = itemOfTone(id);
        connect(list, &QComboBox::activated, this, [&v, item](int) { v.toneListChanged(item); });
        list->installEventFilter(this);
        if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    }
    if (auto* shared = qobject_cast<QComboBox*>(control(kSharedDropDown))) {
        disconnect(shared, &QComboBox::activated, this, nullptr);
        connect(shared, &QComboBox::activated, this, [&v](int) { v.sharedListChanged(); });
    }
    for (const ControlDescriptor& d : v.descriptors()) {
        if (d.kind != kCheckBox) continue;
        auto* box = qobject_cast<QCheckBox*>(control(d.control));
        if (!box) continue;
        disconnect(box, &QCheckBox::clicked, this, nullptr);
        const int item = d.item;
        connect(box, &QCheckBox::clicked, this, [&v, item] { v.checkBoxClicked(item); });
    }
}

bool CChannelEditWindow::event(QEvent* event) {
    // Inside the main frame the window takes the frame's font: fit it again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        QTimer::singleShot(0, this, [this] { fitParent(); });
    if (event->type() == QEvent::WindowActivate) view_->activated();
    return CFormWindow::event(event);
}

bool CChannelEditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int id : {kEditDecodeList, kEditEncodeList}) {
            auto* list = qobject_cast<QComboBox*>(control(id));
            if (!list || (watched != list && watched != list->lineEdit())) continue;
            auto* focus = static_cast<QFocusEvent*>(event);
            QWidget* now = QApplication::focusWidget();
            if (focus->reason() != Qt::PopupFocusReason &&
                !focusInsideList(list, now))
                view_->toneListDone(itemOfTone(id));
            break;
        }
    }
    return CFormWindow::eventFilter(watched, event);
}

bool CChannelEditWindow::runCommand(int command) {
    return view_->runChannelCommand(command);
}

void CChannelEditWindow::refreshRequest(int w, int l) {
    view_->refreshRequest(w, l);
}

void CChannelEditWindow::refresh() {
    view_->refreshRequest(0, 0);
}

void CChannelEditWindow::refreshRecord(int record) {
    const int slot = infoSlot ? infoSlot() : -1;
    if (slot >= 0)
        view_->refreshRequest(kRefreshSetsSlot, slot);
    else
        view_->refreshRequest(0, record);
}

// ---- The main frame's side. ----

ChannelDialogLinks channelDialogLinks(CMainFrame& frame, QWidget* opener) {
    QPointer<QWidget> from(opener);
    ChannelDialogLinks links;
    links.refreshInfo = [&frame](int) {
        if (CChannelInfoWindow* info = infoWindow(frame)) info->refresh();
    };
    links.refreshEdit = [&frame](int slot) {
        if (CChannelEditWindow* edit = editWindow(frame))
            edit->refreshRequest(kRefreshSetsSlot, slot);
    };
    links.refreshOpener = [from](int) {
        if (from) QMetaObject::invokeMethod(from, "refresh", Qt::DirectConnection);
    };
    links.showHelp = [&frame](int context) { frame.showHelp(context); };
    return links;
}

void registerChannelCommands(CMainFrame& frame) {
    for (int command : {kCmdZoneUp, kCmdZoneDown, kCmdChannelCopy, kCmdFrequencyCopy, kCmdToneCopy,
                        kCmdChannelJump})
        frame.addCommand(command, [&frame, command] {
            CChannelEditWindow* edit = editWindow(frame);
            QMdiSubWindow* active = frame.mdiArea() ? frame.mdiArea()->activeSubWindow() : nullptr;
            if (edit && active && active->widget() == edit) {
                edit->runCommand(command);
            } else if (CChannelInfoWindow* info = infoWindow(frame)) {
                info->runCommand(command);
            } else if (edit) {
                edit->runCommand(command);
            }
        });
    frame.addCommand(kCmdChannelEdit, [&frame] { frame.runCommand(kCmdOpenChannelEdit); });
}

QWidget* createChannelEditWindow(CMainFrame& frame) {
    CChannelInfoWindow* info = infoWindow(frame);
    const int selected = info ? info->view().currentSlot() : -1;
    auto* w = new CChannelEditWindow(frame.data(), selected, nullptr);
    QPointer<CChannelEditWindow> window(w);
    CChannelEditView& v = w->view();
    w->infoSlot = [&frame] {
        CChannelInfoWindow* i = infoWindow(frame);
        return i ? i->view().currentSlot() : -1;
    };
    v.notifyInfo = [&frame](int) {
        if (CChannelInfoWindow* i = infoWindow(frame)) i->refresh();
    };
    v.runDialog = [&frame, window](int dialog, int slot) {
        if (!window) return -1;
        return runChannelDialog(window, frame.data(), dialog, slot,
                                channelDialogLinks(frame, window));
    };
    QObject::connect(w, &CFormWindow::helpRequested, &frame,
                     [&frame](int context) { frame.showHelp(context); });
    w->setProperty("helpContext", kChannelEditHelp);
    registerChannelCommands(frame);
    return w;
}

}  // namespace dlu
