/*
 * Implements QtGrid, a table widget that serves the binder's GridControl operations. Cells are
 * made on demand through `cell`, which also rejects positions out of range. Heading rows and
 * columns (the first `fixedRows_` and `fixedCols_`, one of each by default) are restyled after
 * every change of size or heading count. Built-in editing and Tab navigation are off. Key presses
 * go first to `keyPressed` so a receiver can take them, and presses on a cell are reported through
 * `cellPressed`.
 */
#include "forms/qt/qt_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "forms/grid_editing.h"
#include "platform/qt/message_box.h"

namespace dlu {

// The palette is saved before `setRowSelection(false)` runs, because that call rebuilds the
// highlight colours from `basePalette_`.
QtGrid::QtGrid(int controlId, QWidget* parent) : QTableWidget(parent), id_(controlId) {
    basePalette_ = palette();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setRowSelection(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
}

// Counts the rows that fit in `height` at kGridRowPixels each, capped at the row count, and adds
// up their real heights. For example, 5 rows that fit but are 24 pixels tall each raise the height
// to 120 plus the frame, even when less was asked.
void QtGrid::resize(int width, int height) {
    const int frame = 2 * frameWidth();
    const int shown = std::min((height - frame) / kGridRowPixels, rowCount());
    int rowsHeight = 0;
    for (int r = 0; r < shown; ++r) rowsHeight += rowHeight(r);
    setFixedSize(width, std::max(height, rowsHeight + frame));
}

void QtGrid::setRows(int n) {
    setRowCount(n);
    styleHeadings();
}

void QtGrid::setCols(int n) {
    setColumnCount(n);
    styleHeadings();
}

void QtGrid::setFixedRows(int n) {
    fixedRows_ = n;
    styleHeadings();
}

void QtGrid::setFixedCols(int n) {
    fixedCols_ = n;
    styleHeadings();
}

// Creating the item here lets setters work on cells that were never written; `const_cast` is
// needed only because this lookup is declared const.
QTableWidgetItem* QtGrid::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        const_cast<QtGrid*>(this)->setItem(row, col, it);
    }
    return it;
}

// Heading cells get the button face and only the enabled flag, so they can be neither selected nor
// edited.
void QtGrid::styleHeadings() {
    const QBrush face = palette().brush(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (r < fixedRows_ || c < fixedCols_) {
                QTableWidgetItem* it = cell(r, c);
                it->setBackground(face);
                it->setFlags(Qt::ItemIsEnabled);
            }
}

// The heading is read from row 0 and gets 10 pixels of margin. The size then adds the frame on
// both sides, every column, the first `shownRows` rows and, when `scrolls` is set, a scroll bar's
// width.
void QtGrid::fit(int shownRows, bool scrolls, int /*columnsWidth*/) {
    // A heading wider than its column widens the column.
    const QFontMetrics metrics(font());
    if (fixedRows_ > 0)
        for (int c = fixedCols_; c < columnCount(); ++c) {
            const int needed = metrics.horizontalAdvance(displayText(cellText(0, c))) + 10;
            if (needed > columnWidth(c)) QTableWidget::setColumnWidth(c, needed);
        }
    int width = 2 * QFrame::frameWidth(), height = width;
    for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
    for (int r = 0; r < std::min(rowCount(), shownRows); ++r) height += rowHeight(r);
    if (scrolls) width += verticalScrollBar()->sizeHint().width();
    setFixedSize(width, height);
}

void QtGrid::setCurrent(int row, int col) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    setCurrentCell(row, col);
}

// Returns the end of the first selected range opposite the current cell: with current row 3 and
// selection 3..7 it gives 7, and with current row 7 it gives 3. With no selection it gives the
// current row.
int QtGrid::rowSel() const {
    const auto ranges = selectedRanges();
    if (ranges.isEmpty()) return currentRow();
    const QTableWidgetSelectionRange& r = ranges.first();
    return currentRow() == r.topRow() ? r.bottomRow() : r.topRow();
}

int QtGrid::colSel() const {
    const auto ranges = selectedRanges();
    if (ranges.isEmpty()) return currentColumn();
    const QTableWidgetSelectionRange& r = ranges.first();
    return currentColumn() == r.leftColumn() ? r.rightColumn() : r.leftColumn();
}

void QtGrid::setTopRow(int row) {
    if (QTableWidgetItem* it = cell(row, 0)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// Uses `item` rather than `cell`, so reading never creates items.
std::string QtGrid::cellText(int row, int col) const {
    QTableWidgetItem* it = item(row, col);
    return it ? it->text().toStdString() : std::string();
}

void QtGrid::setCellText(int row, int col, const std::string& text) {
    if (QTableWidgetItem* it = cell(row, col)) it->setText(QString::fromStdString(text));
}

// Codes 0 to 2 (and any negative code) align left, 3 to 5 centre, and any higher code aligns
// right, always centred vertically.
void QtGrid::setCellAlignment(int row, int col, int code) {
    QTableWidgetItem* it = cell(row, col);
    if (!it) return;
    Qt::Alignment h = code <= 2 ? Qt::AlignLeft : code <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    it->setTextAlignment(h | Qt::AlignVCenter);
}

// Maps the viewport rectangle into the grid's own coordinates, the same ones `cellPressed`
// reports.
Rect QtGrid::cellRect(int row, int col) const {
    QRect r = visualRect(model()->index(row, col));
    QPoint at = viewport()->mapTo(this, r.topLeft());
    return {at.x(), at.y(), r.width(), r.height()};
}

void QtGrid::setRowSelection(bool on) {
    rowSelection_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Off: no highlight, the current cell is shown by the focus frame only.
    QPalette p = basePalette_;
    // With the highlight colours set equal to the plain ones, a selection is not visible at all.
    if (!on) {
        p.setColor(QPalette::Highlight, basePalette_.color(QPalette::Base));
        p.setColor(QPalette::HighlightedText, basePalette_.color(QPalette::Text));
    }
    setPalette(p);
}

void QtGrid::mousePressEvent(QMouseEvent* event) {
    // Item views get their mouse events in viewport coordinates.
    const QPoint inViewport = event->position().toPoint();
    const int r = rowAt(inViewport.y()), c = columnAt(inViewport.x());
    QTableWidget::mousePressEvent(event);
    // Only left and right presses on a cell are reported; any other button, or a press outside the
    // cells, emits nothing.
    const int button = event->button() == Qt::LeftButton    ? 1
                       : event->button() == Qt::RightButton ? 2
                                                            : 0;
    if (r >= 0 && c >= 0 && button)
        emit cellPressed(r, c, button, viewport()->mapTo(this, inViewport));
}

void QtGrid::keyPressEvent(QKeyEvent* event) {
    bool consumed = false;
    emit keyPressed(event, &consumed);
    // The table's own key handling runs only when no receiver set `*consumed`.
    if (!consumed) QTableWidget::keyPressEvent(event);
}

}  // namespace dlu
