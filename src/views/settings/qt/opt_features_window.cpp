/*
 * Builds the Qt window for the optional features form and then reshapes the layout the form
 * framework made for it. The numeric grid is pinned to its natural size, the data channel joins
 * the data zone's line, the password edit gets a show check box, and the indicator page is rebuilt
 * as a caption/three-column/Clear All matrix with a painted display picture below it. The form is
 * created with Start::Later and start() is called first, because every step after it looks
 * controls up by id. The view's indicatorsChanged callback and an event filter on each column A
 * box keep the picture and the moved captions in step with the binder.
 */
#include "views/settings/qt/opt_features_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>

#include "model/own_texts.h"
#include "platform/qt/message_box.h"

namespace dlu {

// indicatorsChanged is set only after arrangeIndicators has filled captions_, and updatePicture
// runs once directly so the picture and caption states are right before any change; fitParent
// comes last so the parent is sized to the rearranged layout.
COptFeaturesWindow::COptFeaturesWindow(CRadioData& data, WindowHost* host, QWidget* parent)
    : CFormWindow(kOptFeaturesForm, data, host, kCmdOptionalFeatures, parent, Start::Later) {
    start();
    fitNumericGrid();
    placeDataChannel();
    maskPassword();
    arrangeIndicators();
    view().indicatorsChanged = [this] { updatePicture(); };
    updatePicture();
    fitParent();
}

// The sixteen entries show whole, without scrolling, at the page's top left:
// rows as high as the font needs.
void COptFeaturesWindow::fitNumericGrid() {
    auto* grid = qobject_cast<QTableWidget*>(control(kOptNumericGrid));
    auto* layout = grid ? qobject_cast<QGridLayout*>(grid->parentWidget()->layout()) : nullptr;
    // Without a grid layout around the table nothing is changed.
    if (!layout) return;
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed size is the frame on both sides plus every column width and row height; e.g. a
    // 1-pixel frame and two 60-pixel columns give a width of 122.
    int width = 2 * grid->frameWidth(), height = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
    layout->setAlignment(grid, Qt::AlignTop | Qt::AlignLeft);
    // The empty row and column after the last take all spare space, so the grid stays at the top
    // left when the page grows.
    layout->setRowStretch(layout->rowCount(), 1);
    layout->setColumnStretch(layout->columnCount(), 1);
}

// The data channel stands beside its data zone: "Data Zone [zone] - [channel]".
void COptFeaturesWindow::placeDataChannel() {
    QWidget* zone = control(1433);
    QWidget* dash = control(1486);
    QWidget* channel = control(1434);
    auto* grid = zone ? qobject_cast<QGridLayout*>(zone->parentWidget()->layout()) : nullptr;
    if (!grid || !dash || !channel) return;
    int row = 0, col = 0, rows = 0, cols = 0;
    // The zone's cell is read before the widgets leave the grid, so the holder takes that same
    // cell, spanning three columns.
    grid->getItemPosition(grid->indexOf(zone), &row, &col, &rows, &cols);
    grid->removeWidget(zone);
    grid->removeWidget(dash);
    grid->removeWidget(channel);
    auto* holder = new QWidget(zone->parentWidget());
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {zone, dash, channel}) line->addWidget(w);
    line->addStretch(1);
    grid->addWidget(holder, row, col, 1, 3);
}

// The transceiver password is typed unseen; the box beside it shows it.
void COptFeaturesWindow::maskPassword() {
    auto* edit = qobject_cast<QLineEdit*>(control(kOptPasswordEdit));
    auto* grid = edit ? qobject_cast<QGridLayout*>(edit->parentWidget()->layout()) : nullptr;
    if (!grid) return;
    edit->setEchoMode(QLineEdit::Password);
    int row = 0, col = 0, rows = 0, cols = 0;
    grid->getItemPosition(grid->indexOf(edit), &row, &col, &rows, &cols);
    grid->removeWidget(edit);
    auto* holder = new QWidget(edit->parentWidget());
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(edit);
    // ClickFocus keeps the box out of the Tab order, so Tab goes from the password to the next
    // form field.
    showPassword_ = new QCheckBox(displayText(kOwnShowPassword), holder);
    showPassword_->setFocusPolicy(Qt::ClickFocus);
    line->addWidget(showPassword_);
    line->addStretch(1);
    grid->addWidget(holder, row, col, 1, 3);
    // The edit is the connection's context object, so the connection ends if the edit is
    // destroyed.
    connect(showPassword_, &QCheckBox::toggled, edit, [edit](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
}

// The matrix: one line per function (caption, the three indicators, Clear
// All), the indicator headings above their columns, the picture beside.
void COptFeaturesWindow::arrangeIndicators() {
    // The page and its grid are found through the first row's column A box; this relies on
    // indicatorRows() having at least one row.
    QWidget* first = control(indicatorRows().front().checks[0]);
    auto* grid = first ? qobject_cast<QGridLayout*>(first->parentWidget()->layout()) : nullptr;
    if (!grid) return;
    // Every old layout item is taken out and deleted; deleting a widget item leaves its widget
    // alive, so the controls can be added again to the new matrix.
    QWidget* page = first->parentWidget();
    while (grid->count() > 0) delete grid->takeAt(0);
    auto* matrix = new QGridLayout;
    matrix->setHorizontalSpacing(14);
    int column = 1;
    // Headings go in row 0 from column 1 in this order; the column advances only for a heading
    // that exists.
    for (int heading : {2096, 2095, 2094})
        if (QWidget* w = control(heading)) matrix->addWidget(w, 0, column++, Qt::AlignHCenter);
    int line = 1;
    int captionWidth = 0;
    for (const IndicatorRow& r : indicatorRows()) {
        // A row whose column A control is missing or not a check box is skipped, and line counts
        // only the rows placed.
        auto* a = qobject_cast<QCheckBox*>(control(r.checks[0]));
        if (!a) continue;
        // The caption moves from the column A box to its own label.
        auto* caption = new QLabel(a->text(), page);
        caption->setWordWrap(true);  // a long caption takes two lines
        // The caption column is as wide as the widest caption, capped at 140 pixels; e.g. hints of
        // 90 and 180 give 140, and the longer caption wraps.
        captionWidth = std::max(captionWidth, std::min(caption->sizeHint().width(), 140));
        a->setText(QString());
        captions_.push_back({a, caption});
        // The filter lets eventFilter copy this box's enabled state to its caption.
        a->installEventFilter(this);
        matrix->addWidget(caption, line, 0);
        for (int i = 0; i < 3; ++i)
            if (QWidget* w = control(r.checks[i])) matrix->addWidget(w, line, i + 1, Qt::AlignHCenter);
        if (QWidget* clear = control(r.clear)) matrix->addWidget(clear, line, 4);
        // Each box is named by its line's caption and its column's heading.
        caption->setBuddy(a);
        int c = 0;
        for (int heading : {2096, 2095, 2094}) {
            auto* h = qobject_cast<QLabel*>(control(heading));
            // The counter pairs each heading with the same column's box, so checks[0] takes the
            // first heading.
            if (QWidget* w = control(r.checks[c++]); w && h)
                w->setAccessibleName(caption->text().remove('&') + " - " + h->text().remove('&'));
        }
        ++line;
    }
    matrix->setColumnMinimumWidth(0, captionWidth);
    // The matrix takes cell (0,0) and the picture goes below it; stretching column 1 and row 2
    // leaves the spare space to the right and below.
    grid->addLayout(matrix, 0, 0);
    if (QWidget* picture = control(kOptIndicatorPicture)) {
        picture->setMinimumSize(150, 110);
        grid->addWidget(picture, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

// The radio's display with the indicators in use lit: the blue LED above,
// the two dots in the display's lower corners.
void COptFeaturesWindow::updatePicture() {
    // Captions follow their boxes here as well, since the binder may have changed states before
    // this call.
    for (auto [box, caption] : captions_) caption->setEnabled(box->isEnabled());
    auto* picture = qobject_cast<QLabel*>(control(kOptIndicatorPicture));
    if (!picture) return;
    const int mask = view().indicatorMask();
    // 150 by 110 matches the minimum size given to the picture control in arrangeIndicators.
    QPixmap pixmap(150, 110);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(5, 5, 140, 100), 10, 10);
    // Bit 0 lights the LED blue, otherwise it is drawn dark; bits 1 and 2 draw the lower dots
    // dark, otherwise in a shade close to the display's. E.g. a mask of 5 lights the LED and the
    // right dot.
    p.setBrush((mask & 1) ? QColor(40, 120, 255) : QColor(30, 40, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(75, 18), 6, 6);
    p.setBrush(QColor(170, 190, 150));
    p.drawRect(QRectF(20, 32, 110, 60));
    p.setBrush((mask & 2) ? QColor(20, 20, 20) : QColor(150, 170, 130));
    p.drawEllipse(QPointF(28, 84), 4, 4);
    p.setBrush((mask & 4) ? QColor(20, 20, 20) : QColor(150, 170, 130));
    p.drawEllipse(QPointF(122, 84), 4, 4);
    // The painter is ended before the pixmap is handed to the label.
    p.end();
    picture->setPixmap(pixmap);
}

bool COptFeaturesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only an EnabledChange on a watched column A box is acted on; the event is always passed on
    // to the base class, so nothing is swallowed.
    if (event->type() == QEvent::EnabledChange)
        for (auto [box, caption] : captions_)
            if (box == watched) caption->setEnabled(box->isEnabled());
    return CFormWindow::eventFilter(watched, event);
}

QWidget* createOptFeaturesWindow(WindowHost& host, CRadioData& data) {
    // The window is created without a Qt parent; the host is passed on by address.
    return new COptFeaturesWindow(data, &host);
}

}  // namespace dlu
