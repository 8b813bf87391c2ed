#include "views/signaling/qt/alert_tone_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "forms/qt/form_controls.h"
#include "model/alert_tones.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "views/signaling/qt/alert_test_dialog.h"

namespace dlu {

namespace {

constexpr int kCellWidth = 40;
constexpr int kEditWidth = 56;
constexpr uint32_t kTextContinuous = 10027025;

// An edit and its spin button side by side.
QHBoxLayout* editWithSpin(QWidget* edit, QWidget* spin) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(1);
    if (edit) pair->addWidget(edit);
    if (spin) pair->addWidget(spin);
    pair->addStretch(1);
    return pair;
}

}  // namespace

CAlertToneWindow::CAlertToneWindow(CRadioData& data, WindowHost* host, QWidget* parent)
    : CFormWindow(kSpecialAlertToneForm, data, host, kCmdSpecialAlertTone, parent, Start::Later) {
    view().paintCell = [this](int control, CellColour colour) { paint(control, colour); };
    runAlertTest = [&data](CAlertToneWindow& window, int pattern) {
        WindowHost* h = window.binder().host();
        runAlertTestDialog(
            &window, data, pattern, [&window](int p) { window.showPattern(p); },
            [h](int context) {
                if (h) h->showHelp(context);
            });
    };
    view().openAlertTest = [this](int pattern) {
        if (runAlertTest) runAlertTest(*this, pattern);
    };
    arrange();
    start();
}

// The table builds one column of controls; the window shows the template's
// arrangement: the tabs, repeat and pause on one line, steps 1 to 8 and 9 to
// 16 side by side, the Alert Test button, then the overview.
void CAlertToneWindow::arrange() {
    // One tab a pattern: the tabs choose the pattern the controls below show.
    if (auto* tabs = qobject_cast<QTabWidget*>(control(kAlertTabStrip))) {
        while (tabs->count() < kAlertPatternCount) tabs->addTab(new QWidget, QString());
        tabs->setDocumentMode(true);
        tabs->setMaximumHeight(tabs->tabBar()->sizeHint().height());
    }
    QGridLayout* body = layoutHolding(layout(), control(kAlertRepeatEdit));
    if (!body) return;
    for (const ControlDescriptor& d : binder().descriptors())
        if (QWidget* w = control(d.control)) removeFromLayout(body, w);

    auto* grid = new QGridLayout;
    body->addLayout(grid, 0, 0, 1, 4);
    int row = 0;
    grid->addWidget(control(kAlertTabStrip), row++, 0, 1, 6);

    grid->addWidget(control(1296), row, 0);
    grid->addLayout(editWithSpin(control(kAlertRepeatEdit), control(1298)), row, 1);
    grid->addWidget(control(1299), row, 3);
    grid->addLayout(editWithSpin(control(kAlertPauseEdit), control(1301)), row++, 4);

    grid->addWidget(control(1302), row, 1);
    grid->addWidget(control(1303), row, 2);
    grid->addWidget(control(1306), row, 4);
    grid->addWidget(control(1307), row++, 5);
    for (int k = 0; k < kAlertStepCount; ++k) {
        const int r = row + k % 8;
        const int c = k < 8 ? 0 : 3;
        grid->addWidget(control(alertStepLabel(k)), r, c);
        grid->addLayout(editWithSpin(control(alertFrequencyEdit(k)), control(alertFrequencySpin(k))), r,
                        c + 1);
        grid->addLayout(editWithSpin(control(alertLengthEdit(k)), control(alertLengthSpin(k))), r, c + 2);
    }
    row += 8;
    grid->addWidget(control(kAlertTestButton), row++, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnMinimumWidth(3, 90);

    // The overview: numbered columns 1 to 16, a row of frequencies and one
    // of lengths, then the repeat count and the pause.
    auto* overview = new QGridLayout;
    overview->setHorizontalSpacing(2);
    overview->addWidget(control(1354), 0, 0, 1, 17);
    for (int k = 0; k < kAlertStepCount; ++k) {
        auto* number = new QLabel(QString::number(k + 1), this);
        number->setAlignment(Qt::AlignCenter);
        overview->addWidget(number, 1, k + 1);
    }
    overview->addWidget(control(1355), 2, 0);
    overview->addWidget(control(1356), 3, 0);
    for (int k = 0; k < kAlertStepCount; ++k) {
        overview->addWidget(control(alertFrequencyCell(k)), 2, k + 1);
        overview->addWidget(control(alertLengthCell(k)), 3, k + 1);
    }
    auto* totals = new QHBoxLayout;
    totals->addWidget(control(1394));
    totals->addWidget(control(kAlertRepeatCell));
    totals->addSpacing(20);
    totals->addWidget(control(1396));
    totals->addWidget(control(kAlertPauseCell));
    totals->addStretch(1);
    overview->addLayout(totals, 4, 0, 1, 17);
    grid->addLayout(overview, row++, 0, 1, 6);

    // The repeat count shows "Continuous" whole.
    const int repeatWidth =
        std::max(kEditWidth, fontMetrics().horizontalAdvance(displayText(view().getText(kTextContinuous))) + 14);
    for (const ControlDescriptor& d : binder().descriptors()) {
        if (d.kind == kCustomText2) {
            auto* cell = qobject_cast<QLabel*>(control(d.control));
            if (!cell) continue;
            cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            cell->setAlignment(Qt::AlignCenter);
            cell->setMinimumWidth(d.control == kAlertRepeatCell ? 2 * kCellWidth : kCellWidth);
            cell->setAutoFillBackground(true);
        }
        if (d.kind == kEdit) {
            if (QWidget* e = control(d.control)) {
                e->setFixedWidth(d.control == kAlertRepeatEdit ? repeatWidth : kEditWidth);
                e->installEventFilter(this);
            }
        }
    }
}

void CAlertToneWindow::showPattern(int pattern) {
    if (pattern < 0 || pattern >= kAlertPatternCount) return;
    auto* tabs = qobject_cast<QTabWidget*>(control(kAlertTabStrip));
    if (tabs && tabs->currentIndex() != pattern)
        tabs->setCurrentIndex(pattern);  // the tab change switches the pattern
    else
        view().selectPattern(pattern);
}

// Cells take their colours from the palette, so the overview reads well in
// a dark theme too; red and green are the radio's own marks.
void CAlertToneWindow::paint(int control, CellColour colour) {
    auto* cell = qobject_cast<QLabel*>(this->control(control));
    if (!cell) return;
    QPalette p = palette();
    switch (colour) {
        case CellColour::ButtonFace:
            p.setColor(QPalette::Window, p.color(QPalette::Button));
            p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
            break;
        case CellColour::Red:
            p.setColor(QPalette::Window, QColor(255, 0, 0));
            p.setColor(QPalette::WindowText, Qt::black);
            break;
        case CellColour::Green:
            p.setColor(QPalette::Window, QColor(0, 255, 0));
            p.setColor(QPalette::WindowText, Qt::black);
            break;
    }
    cell->setPalette(p);
}

void CAlertToneWindow::changeEvent(QEvent* event) {
    CFormWindow::changeEvent(event);
    // A new theme: the button-face cells follow it.
    if (event->type() == QEvent::PaletteChange)
        for (const ControlDescriptor& d : binder().descriptors())
            if (d.kind == kCustomText2) paint(d.control, view().cellColour(d.control));
}

// Keys in the edits: Enter moves on as Tab does, and the first letter of
// "Off" (frequencies) or "Continuous" (repeat) in an empty or wholly
// selected edit stands for the whole text.
bool CAlertToneWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<CInputCharEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress) return CFormWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        WindowMessage m;
        m.type = WindowMessage::KeyDown;
        m.control = edit->controlId();
        m.key = kKeyEnter;
        m.shift = key->modifiers() & Qt::ShiftModifier;
        return binder().preTranslate(m);
    }
    const QString typed = key->text();
    if (typed.size() == 1 && (edit->text().isEmpty() || edit->selectedText() == edit->text())) {
        if (std::optional<std::string> whole = view().letterText(edit->controlId(), typed.at(0).unicode())) {
            edit->setText(displayText(*whole));
            edit->setModified(true);
            edit->selectAll();
            return true;
        }
    }
    return false;
}

QWidget* createAlertToneWindow(WindowHost& host, CRadioData& data) {
    return new CAlertToneWindow(data, &host);
}

}  // namespace dlu
