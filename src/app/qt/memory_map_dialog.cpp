/*
 * Shows the image as a hexadecimal grid beside a character grid and lets the user edit bytes, copy
 * and paste rows, and jump to an address. Both MemoryMapModel instances read and write the one
 * CMemoryMap in map_, built from the image and the run's MemoryMapState, and each model's
 * dataChanged is forwarded to the other so the grids stay alike. The current cell lives in map_;
 * currentMoved and showCurrent copy it to the address box and both grids, with syncing_ stopping
 * the echo. OK commits any open in-place edit and keeps the top row; runMemoryMap then writes map_
 * into the image through commitTo, while Cancel closes the map and commits nothing.
 * memoryMapCommand finishes by refreshing or resetting the main frame's windows and offering a
 * channel map repair.
 */
#include "app/qt/memory_map_dialog.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "app/qt/main_frame.h"
#include "forms/control_descriptor.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

// Control numbers used only as object names, through idName, so each widget can be looked up by
// its number.
constexpr int kIdHexGrid = 1094;
constexpr int kIdShowCharacters = 1095;
constexpr int kIdAddressBox = 1096;
constexpr int kIdHexEditor = 1097;
constexpr int kIdCharacterGrid = 1098;
constexpr int kIdCharacterEditor = 1099;

QString idName(int id) {
    return QString::number(id);
}

// Model columns start at 0 but map cells count columns from 1, while rows are the same in both:
// index (3, 0) becomes cell {3, 1}, and showCurrent subtracts the 1 again.
MapCell cellOf(const QModelIndex& index) {
    return {index.row(), index.column() + 1};
}

// The width that shows a grid's row headings and all its columns, with its
// vertical scroll bar and frame.
int neededWidth(const QTableView* grid) {
    // The header length is the sum of all column widths; the frame is counted on both sides, and
    // the row headings only where shown, which leaves them out for the character grid.
    int width = grid->horizontalHeader()->length() + 2 * grid->frameWidth();
    if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
    return width + grid->verticalScrollBar()->sizeHint().width();
}

}  // namespace

// One grid's view of the private image: hexadecimal or characters.
class MemoryMapModel : public QAbstractTableModel {
  public:
    MemoryMapModel(CMemoryMap& map, bool characters, QObject* parent)
        : QAbstractTableModel(parent), map_(map), characters_(characters) {}

    // Flat table: a valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kMemoryMapRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kMemoryMapColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // The byte is read for every role, including those that return nothing.
        const uint8_t value = map_.byteAt(cellOf(index));
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (characters_) return QString(QChar(characterCellText(value)));
            return QString::fromStdString(hexCellText(value));
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // toLatin1 turns characters outside Latin-1 into '?', so the map only ever receives
        // single-byte text.
        const std::string text = value.toString().toLatin1().toStdString();
        // A character edit is not checked here; a hex edit the map refuses returns false, so the
        // view keeps showing the old byte.
        if (characters_) {
            map_.editCharacterCell(cellOf(index), text);
        } else if (!map_.editHexCell(cellOf(index), text)) {
            return false;
        }
        // Only this cell is announced; the dialog's mirror connection repaints the same cell in
        // the other grid.
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Column headings are the column number in upper-case hexadecimal: section 10 shows "A".
        if (orientation == Qt::Horizontal) return QString::number(section, 16).toUpper();
        // A row heading is the address of that row's first cell, map column 1.
        return QString::fromStdString(formatMapAddress(offsetOfCell({section, 1})));
    }
    void reload() {
        // Announces every cell of this model; through the mirror connection the other model
        // repaints too, which is why reloadGrids reloads only the hex model.
        emit dataChanged(index(0, 0), index(kMemoryMapRows - 1, kMemoryMapColumns - 1));
    }

  private:
    CMemoryMap& map_;
    bool characters_;
};

// The in-place editors: two hexadecimal digits, or one character.
class MemoryMapDelegate : public QStyledItemDelegate {
  public:
    MemoryMapDelegate(bool characters, QObject* parent)
        : QStyledItemDelegate(parent), characters_(characters) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(idName(characters_ ? kIdCharacterEditor : kIdHexEditor));
        editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        if (characters_) {
            editor->setMaxLength(1);
        } else {
            editor->setMaxLength(2);
            // The pattern also accepts an empty or one-digit entry; editHexCell decides what those
            // mean.
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), editor));
        }
        return editor;
    }
    // An editor left as it opened writes nothing: a character cell shows "."
    // for every byte it cannot show, and that is not what the byte holds.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // isModified stays false until the user types into the editor.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified()) return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    bool characters_;
};

class MemoryMapGrid : public QTableView {
  public:
    using QTableView::QTableView;
    // Commits the entry of an open in-place editor, as OK needs.
    void commitPending() {
        // Nothing to commit unless an in-place editor is open.
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            // commitData goes through the delegate's setModelData, so an editor left untouched
            // still writes nothing.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    std::function<void(const QPoint&)> onContextMenu;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        // Without a handler no menu opens at all; the base class is never called.
        if (onContextMenu) onContextMenu(event->globalPos());
    }
};

CMemoryMapDialog::CMemoryMapDialog(const CRadioData& image, MemoryMapState& state, QWidget* parent)
    : QDialog(parent), map_(image, state) {
    setObjectName("dlg142");
    setWindowTitle(displayText(kMemoryMapCaption));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    hexModel_ = new MemoryMapModel(map_, false, this);
    charModel_ = new MemoryMapModel(map_, true, this);
    auto makeGrid = [&](MemoryMapModel* model, int id, bool characters) {
        auto* grid = new MemoryMapGrid(this);
        grid->setObjectName(idName(id));
        grid->setModel(model);
        grid->setItemDelegate(new MemoryMapDelegate(characters, grid));
        grid->setFont(fixed);
        grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
        // AnyKeyPressed opens the editor as soon as a key is typed on a cell.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        // Fixed cell sizes: measuring 8192 cells for every repaint is slow.
        const QFontMetrics metrics(fixed);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setMinimumSectionSize(1);
        // Room for one or two wide characters plus 10 pixels of padding.
        grid->horizontalHeader()->setDefaultSectionSize(
            metrics.horizontalAdvance(characters ? "W" : "WW") + 10);
        // No horizontal scroll bar is needed: each grid is later fixed to the full width of its
        // columns.
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
        grid->verticalHeader()->setFont(fixed);
        grid->onContextMenu = [this, grid](const QPoint& at) { contextMenu(grid, at); };
        // Ctrl+C and Ctrl+V reach the grid's Copy and Paste as well.
        auto* copyKey = new QShortcut(QKeySequence::Copy, grid, nullptr, nullptr,
                                      Qt::WidgetWithChildrenShortcut);
        // WidgetWithChildrenShortcut keeps Copy and Paste working while focus is in the grid's
        // in-place editor too.
        connect(copyKey, &QShortcut::activated, this, [this, grid] { copySelection(grid); });
        auto* pasteKey = new QShortcut(QKeySequence::Paste, grid, nullptr, nullptr,
                                       Qt::WidgetWithChildrenShortcut);
        connect(pasteKey, &QShortcut::activated, this, [this] { pasteRows(); });
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& index) { currentMoved(index); });
        return grid;
    };
    hexGrid_ = makeGrid(hexModel_, kIdHexGrid, false);
    charGrid_ = makeGrid(charModel_, kIdCharacterGrid, true);
    // Only the hexadecimal grid shows the row addresses.
    charGrid_->verticalHeader()->hide();
    // The two grids scroll together.
    connect(hexGrid_->verticalScrollBar(), &QScrollBar::valueChanged,
            charGrid_->verticalScrollBar(), &QScrollBar::setValue);
    connect(charGrid_->verticalScrollBar(), &QScrollBar::valueChanged,
            hexGrid_->verticalScrollBar(), &QScrollBar::setValue);
    // Hexadecimal edits show up in the character grid and back.
    auto mirror = [this](MemoryMapModel* to) {
        // Both models have the same shape, so the same row and column name the same byte in either
        // one.
        return [this, to](const QModelIndex& a, const QModelIndex& b) {
            // Without this guard the forwarded signal would come straight back through the
            // opposite connection and recurse without end.
            if (mirroring_) return;
            mirroring_ = true;
            emit to->dataChanged(to->index(a.row(), a.column()), to->index(b.row(), b.column()));
            mirroring_ = false;
        };
    };
    connect(hexModel_, &QAbstractItemModel::dataChanged, charModel_, mirror(charModel_));
    connect(charModel_, &QAbstractItemModel::dataChanged, hexModel_, mirror(hexModel_));

    address_ = new QLineEdit(this);
    address_->setObjectName(idName(kIdAddressBox));
    // An address has at most four hexadecimal digits.
    address_->setMaxLength(4);
    address_->setFont(fixed);
    address_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,4}"), address_));
    address_->setText(QString::fromStdString(map_.addressText()));
    // editingFinished also fires when the box loses focus, not only on Enter.
    connect(address_, &QLineEdit::editingFinished, this, &CMemoryMapDialog::addressEntered);
    // Enter in the address box goes to the address; it does not press OK.
    address_->installEventFilter(this);

    showChars_ = new QCheckBox(displayText(kMemoryMapCharacterLabel), this);
    showChars_->setObjectName(idName(kIdShowCharacters));
    // The check box starts from the state kept in map_, so the choice carries over to the next
    // opening.
    showChars_->setChecked(map_.showCharacters());
    charGrid_->setVisible(map_.showCharacters());
    connect(showChars_, &QCheckBox::toggled, this, [this](bool on) {
        map_.setShowCharacters(on);
        charGrid_->setVisible(on);
        // The dialog grows or shrinks with the character grid's visibility.
        fitWidth();
    });

    auto* ok = new QPushButton(displayText(kTextOk), this);
    ok->setObjectName(idName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(displayText(kTextCancel), this);
    cancel->setObjectName(idName(2));
    // Both buttons go to this class's accept and reject overrides, which save the top row first.
    connect(ok, &QPushButton::clicked, this, &CMemoryMapDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CMemoryMapDialog::reject);

    // Each grid is as wide as its columns; the character grid stands
    // right beside the hexadecimal one.
    for (QTableView* grid : {static_cast<QTableView*>(hexGrid_), static_cast<QTableView*>(charGrid_)})
        grid->setFixedWidth(neededWidth(grid));
    auto* grids = new QHBoxLayout;
    grids->addWidget(hexGrid_);
    grids->addWidget(charGrid_);
    // The stretch keeps the fixed-width grids at the left when the dialog is wider.
    grids->addStretch(1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(address_);
    controls->addWidget(showChars_);
    controls->addStretch();
    controls->addWidget(ok);
    controls->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addLayout(controls);
    resize(sizeHint().width(), 480);

    // Both grids get the saved current cell first; then the saved top row is scrolled into view,
    // and the character grid follows through the linked scroll bars.
    showCurrent();
    hexGrid_->scrollTo(hexModel_->index(map_.topRow(), 0), QAbstractItemView::PositionAtTop);
}

void CMemoryMapDialog::fitWidth() {
    // The layout is activated first so sizeHint already counts the shown or hidden character grid.
    layout()->activate();
    resize(sizeHint().width(), height());
}

QTableView* CMemoryMapDialog::hexGrid() const {
    return hexGrid_;
}
QTableView* CMemoryMapDialog::characterGrid() const {
    return charGrid_;
}

void CMemoryMapDialog::showCurrent() {
    const MapCell cell = map_.current();
    // Makes currentMoved ignore the currentChanged signals these two calls raise.
    syncing_ = true;
    hexGrid_->setCurrentIndex(hexModel_->index(cell.row, cell.column - 1));
    charGrid_->setCurrentIndex(charModel_->index(cell.row, cell.column - 1));
    syncing_ = false;
}

void CMemoryMapDialog::addressEntered() {
    // The box is set back to the map's address, undoing the rejected entry.
    if (!map_.enterAddress(address_->text().toStdString())) {
        // An address outside the image is ignored.
        address_->setText(QString::fromStdString(map_.addressText()));
        return;
    }
    // The accepted entry is written back as the map formats it.
    address_->setText(QString::fromStdString(map_.addressText()));
    showCurrent();
    // The character grid follows through the linked scroll bars.
    hexGrid_->verticalScrollBar()->setValue(map_.topRow());
}

bool CMemoryMapDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter is used up here so the default OK button does not close the dialog; focus then goes to
    // the hexadecimal grid.
    if (watched == address_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addressEntered();
            hexGrid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CMemoryMapDialog::currentMoved(const QModelIndex& index) {
    // Only a move the user made is taken over; programmatic ones are skipped while syncing_ is
    // set.
    if (syncing_ || !index.isValid()) return;
    map_.setCurrent(cellOf(index));
    address_->setText(QString::fromStdString(map_.addressText()));
    // Moves the other grid to the same cell.
    showCurrent();
}

void CMemoryMapDialog::contextMenu(MemoryMapGrid* grid, const QPoint& at) {
    QMenu menu(this);
    QAction* copy = menu.addAction(displayText(kMemoryMapCopyText));
    QAction* paste = menu.addAction(displayText(kMemoryMapPasteText));
    paste->setEnabled(map_.canPaste());
    // exec blocks until a choice is made; a dismissed menu returns null and neither branch runs.
    QAction* chosen = menu.exec(at);
    if (chosen == copy) copySelection(grid);
    if (chosen == paste) pasteRows();
}

void CMemoryMapDialog::copySelection(MemoryMapGrid* grid) {
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    // Without a selection only the current row is copied.
    if (selected.isEmpty()) {
        map_.copyRows(map_.current().row, map_.current().row);
        return;
    }
    // Rows are copied whole: a selection touching cells in rows 4 to 6 copies rows 4 through 6.
    // The start values lie outside the row range so any selected row replaces them.
    int first = kMemoryMapRows, last = -1;
    for (const QModelIndex& index : selected) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    map_.copyRows(first, last);
}

void CMemoryMapDialog::pasteRows() {
    // The grids are repainted only when at least one row was pasted.
    if (map_.paste() > 0) reloadGrids();
}

void CMemoryMapDialog::reloadGrids() {
    hexModel_->reload();
}

void CMemoryMapDialog::commitPendingEdit() {
    hexGrid_->commitPending();
    charGrid_->commitPending();
}

void CMemoryMapDialog::accept() {
    commitPendingEdit();
    // rowAt(0) is the row at the top of the viewport, or -1 when there is none; then the saved top
    // row stays.
    map_.setTopRow(hexGrid_->rowAt(0) < 0 ? map_.topRow() : hexGrid_->rowAt(0));
    QDialog::accept();
}

void CMemoryMapDialog::reject() {
    map_.setTopRow(hexGrid_->rowAt(0) < 0 ? map_.topRow() : hexGrid_->rowAt(0));
    // Unlike accept, a cancelled dialog closes the map, and runMemoryMap then never calls
    // commitTo.
    map_.close();
    QDialog::reject();
}

MemoryMapResult CMemoryMapDialog::commitTo(CRadioData& target) {
    return map_.commit(target);
}

std::optional<MemoryMapResult> runMemoryMap(QWidget* parent, CRadioData& image,
                                            MemoryMapState& state) {
    CMemoryMapDialog dialog(image, state, parent);
    // A cancelled dialog leaves the image as it was and returns no result.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    MemoryMapResult result = dialog.commitTo(image);
    // Notices about the committed result are shown before the caller refreshes anything.
    for (const Message& notice : memoryMapNotices(result)) showMessage(parent, notice);
    return result;
}

void memoryMapCommand(CMainFrame& frame, MemoryMapState& state) {
    const std::optional<MemoryMapResult> result = runMemoryMap(&frame, frame.data(), state);
    if (!result) return;
    if (result->identityChanged) {
        // Another model may have other windows, menu entries and limits.
        frame.resetWindows();
        frame.rebuildMenus();
        frame.updateTitle();
    } else {
        // Same model: the open windows only need to show the new bytes.
        frame.refreshAllWindows();
    }
    // A channel map that does not hold together gets the repair offer whether or not the model
    // changed.
    if (!result->channelMap.ok()) frame.offerChannelMapRepair(true);
}

}  // namespace dlu
