// The grid side of FormBinder: layout, cell loading, in-place editing, the
// keyboard and mouse protocol, and the copy menu.
#include <algorithm>

#include "forms/form_binder.h"
#include "model/frequency_entry.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

// Counts the grid's record rows, the rows from firstRow() down; with no descriptor or no grid
// control in the window it gives 0, so loops over records run no times.
int FormBinder::recordCount(int grid) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return 0;
    return g->rows() - gd->firstRow();
}

// Sizes a grid from its descriptor: column and row counts, fixed heading row and column, row
// heights, alignments, optional heading texts and column widths. It does nothing unless widths and
// alignments have the same, non-zero count, because both are indexed by the same column number
// below.
void FormBinder::configureGrid(int grid, const std::vector<std::string>* columnHeadings,
                               const std::vector<std::string>* rowHeadings, bool alignAllRows) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g || gd->widths.size() != gd->alignments.size() || gd->widths.empty()) return;
    const int cols = static_cast<int>(gd->widths.size());
    g->setCols(cols);
    g->setRows(gd->rows);
    g->setFixedRows(gd->headingRow ? 1 : 0);
    g->setFixedCols(gd->headingColumn ? 1 : 0);
    if (gd->headingRow) {
        g->setRowHeight(0, kGridRowPixels);
        for (int c = 0; c < cols; ++c) {
            g->setCellAlignment(0, c, kAlignCentre);
            // Heading lists shorter than the grid leave the remaining heading cells as they were;
            // a null list sets no texts.
            if (columnHeadings && c < static_cast<int>(columnHeadings->size()))
                g->setCellText(0, c, (*columnHeadings)[c]);
        }
    }
    // Row headings are looked up by record index, not by grid row, so rowHeadings[0] names the
    // first record row whatever the heading row takes.
    for (int r = gd->firstRow(); r < gd->rows; ++r) {
        g->setRowHeight(r, kGridRowPixels);
        if (gd->headingColumn) {
            g->setCellAlignment(r, 0, gd->alignments[0]);
            int i = gd->recordIndex(r);
            if (rowHeadings && i < static_cast<int>(rowHeadings->size()))
                g->setCellText(r, 0, (*rowHeadings)[i]);
        }
        // Without alignAllRows only the heading column gets its alignment here.
        if (alignAllRows)
            for (int c = gd->firstColumn(); c < cols; ++c)
                g->setCellAlignment(r, c, gd->alignments[c]);
    }
    // The total of the column widths is the width fit() is given for the visible area.
    int width = 0;
    for (int c = 0; c < cols; ++c) {
        g->setColumnWidth(c, gd->widths[c]);
        width += gd->widths[c];
    }
    // The minimums keep the current cell inside the grid when there are no record rows or no data
    // columns, e.g. rows 1 with firstRow 1 gives row 0.
    g->setCurrent(std::min(gd->firstRow(), gd->rows - 1), std::min(gd->firstColumn(), cols - 1));
    // Fitted: the last visible row's bottom and the last column's right edge,
    // with the border, and room for the scroll bar when rows scroll.
    g->fit(std::min(gd->visibleRows, gd->rows), gd->rows > gd->visibleRows, width);
}

// The outer size is the columns' width plus the frame on both sides, plus a scroll bar's width
// when rows scroll; the height is the shown rows at kGridRowPixels each plus the frame. Example:
// columns 180 px, frameWidth 2, 10 rows of 20 px give 184 by 204 without a scroll bar.
void GridControl::fit(int shownRows, bool scrolls, int columnsWidth) {
    const int frame = 2 * frameWidth();
    resize(columnsWidth + frame + (scrolls ? scrollBarWidth() : 0),
           shownRows * kGridRowPixels + frame);
}

// Rewrites one record row from the data: each descriptor item fills one cell, starting at
// firstColumn(). Rows outside the record range are ignored.
void FormBinder::loadRow(int grid, int row, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g || row < gd->firstRow() || row >= g->rows()) return;
    const int index = gd->recordIndex(row);
    // A record not in use gets empty cells rather than its stored values, which also clears text
    // left from an earlier load or an editor.
    const bool inUse = isRowInUse(grid, index);
    for (size_t i = 0; i < gd->items.size(); ++i) {
        std::string text;
        if (inUse) {
            int value = 0;
            getValue(gd->items[i], value, text, index, context);
        }
        g->setCellText(row, gd->firstColumn() + static_cast<int>(i), text);
    }
}

void FormBinder::loadGrid(int grid, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return;
    for (int r = gd->firstRow(); r < g->rows(); ++r) loadRow(grid, r, context);
}

// Opens the in-place editor on the current cell. adjustCell may move the cell first (the grid
// follows when it reports a change); a column without an item (item 0) or a heading row opens
// nothing.
void FormBinder::openCellEditor(int grid, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return;
    int row = g->row(), col = g->col();
    if (adjustCell(grid, row, col)) g->setCurrent(row, col);
    const int item = gd->itemAt(col);
    if (item == 0 || row < gd->firstRow()) return;
    int value = 0;
    std::string text;
    getValue(item, value, text, gd->recordIndex(row), context);
    cellGrid_ = grid;
    // currentItem_ is set only when beginCellEdit accepted the cell, and the note about Enter
    // shows only when an editor control was actually placed, i.e. cellEditor_ is non-zero.
    if (beginCellEdit(grid, item, value, text, context)) {
        currentItem_ = item;
        if (cellEditor_) statusNote(tx(kOwnGridEnterNote));
    }
}

// A click on a data cell makes it current, drops any row selection and opens its editor; a click
// in the columns before firstColumn() selects rows, when the caller allows it. A negative column,
// outside the cells, is ignored.
void FormBinder::gridClick(int grid, const WindowMessage& msg, bool selectRows, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g || msg.column < 0) return;
    if (msg.column >= gd->firstColumn()) {
        if (msg.row < gd->firstRow()) return;  // the heading row is not edited
        g->setCurrent(msg.row, msg.column);
        g->setRowSelection(false);
        openCellEditor(grid, context);
    } else if (selectRows) {
        g->setRowSelection(true);
    }
}

namespace {
// The cell's rectangle in form pixels, grown by 2 on every side.
Rect cellFrame(FormWindow& w, int grid, const GridControl& g) {
    // cellRect is relative to the grid, so the grid's own rectangle in the form is added to place
    // the result in form pixels.
    Rect cell = g.cellRect(g.row(), g.col());
    Rect at = w.rect(grid);
    return {at.left + cell.left - 2, at.top + cell.top - 2, cell.width + 4, cell.height + 4};
}
}  // namespace

// Shows the edit control over the current grid cell with the grid's text, and moves the tab stop
// from the grid to the editor so Tab lands in it. Returns without effect if the grid or editor is
// absent.
void FormBinder::placeEditor(int grid, int editor, const std::string& text, bool focus) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g || !window_->hasControl(editor)) return;
    Rect r = cellFrame(*window_, grid, *g);
    // The 3-pixel inset from the grown frame puts the editor 1 pixel inside the cell: a 60 by 20
    // cell gives a 56 by 18 editor.
    window_->moveTo(editor, {r.left + 3, r.top + 3, r.width - 8, r.height - 6});
    window_->setVisible(editor, true);
    window_->setTabStop(editor, true);
    window_->setTabStop(grid, false);
    window_->setText(editor, text);
    if (focus) window_->setFocus(editor);
    window_->raise(editor);
    window_->selectAllText(editor);
    // The cell is blanked so its text does not show around the editor; loadRow in endCellEdit
    // writes it back from the data.
    g->setCellText(g->row(), g->col(), "");
    cellGrid_ = grid;
    cellEditor_ = editor;
    // cellGrid_, cellEditor_ and cellIsList_ tell closeCellEditor which grid, which control and
    // which closing path to use later.
    cellIsList_ = false;
}

// Like placeEditor, but for a drop-down list: the text selects the matching entry, and only when
// none matches is it put into the list's edit field.
void FormBinder::placeList(int grid, int list, const std::string& text, bool focus) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g || !window_->hasControl(list)) return;
    Rect r = cellFrame(*window_, grid, *g);
    // The list is 2 pixels wider and 4 pixels shorter than the cell, and unlike an edit control
    // the cell's text is left in place beneath it.
    window_->moveTo(list, {r.left + 3, r.top + 1, r.width - 2, r.height - 8});
    window_->setVisible(list, true);
    window_->setTabStop(list, true);
    window_->setTabStop(grid, false);
    if (!window_->listSelectExact(list, text)) window_->setText(list, text);
    if (focus) window_->setFocus(list);
    window_->raise(list);
    window_->selectAllText(list);
    cellGrid_ = grid;
    cellEditor_ = list;
    cellIsList_ = true;
}

// Commits the editor's text to the current cell's item, hides the editor, returns the tab stop to
// the grid and reloads the row. With tabFlag set it then steps to the next cell.
void FormBinder::endCellEdit(int grid, int editor, bool copyText, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    // Only an open editor closes; a second lost-focus changes nothing. Nor
    // does the lost focus a refusal's message box causes while this commit
    // runs: one commit, one message.
    if (!gd || !g || !window_->hasControl(editor) || !window_->isVisible(editor) || closingCell_)
        return;
    // The guard takes closingCell_ for the rest of this call, which is what the check above uses
    // to turn a nested close away.
    ClosingCell closing(closingCell_);
    const int row = g->row(), col = g->col();
    // Set by Escape or by closeCellEditor without commit: the typed text is dropped, but the
    // editor still closes and the row is reloaded.
    if (skipNextCommit) {
        skipNextCommit = false;
    } else if (int item = gd->itemAt(col); item != 0 && row >= gd->firstRow()) {
        std::string text = window_->text(editor);
        normaliseText(item, text);
        int value = 0;
        // Text parseText cannot read falls back to its digits as a number.
        if (!parseText(item, text, value)) value = digitValue(text);
        // Opening and leaving an editor without typing writes nothing, so a value is not rewritten
        // (or re-adjusted) only by visiting its cell.
        if (window_->textModified(editor)) {
            setTyped(item, value, text, gd->recordIndex(row), context);
            // The step is the cell's, named now: closing the editor below
            // hands the focus on, and a control losing it ends an edit too.
            committed(item);
        }
    }
    // Whatever is copied here is replaced by loadRow below, which shows the value as stored rather
    // than as typed.
    if (copyText) g->setCellText(row, col, window_->text(editor));
    window_->setVisible(editor, false);
    window_->setTabStop(editor, false);
    window_->setTabStop(grid, true);
    cellEditor_ = 0;
    loadRow(grid, row, context);
    if (tabFlag) {
        advance(grid);
        tabFlag = false;
    }
    // kNotEditing marks that no cell editor is open; gridKeyDown's Enter case reads currentItem_
    // below 1 as no editor having opened.
    currentItem_ = kNotEditing;
}

// Writes the list's choice into the current record: a chosen entry passes its data and text
// through setValue, while free text typed into the edit field (selection below 0) is normalised
// and taken as a signed number through setTyped.
void FormBinder::commitCellList(int grid, int list, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g || !window_->hasControl(list)) return;
    const int item = gd->itemAt(g->col());
    if (item == 0 || g->row() < gd->firstRow()) return;
    const int index = gd->recordIndex(g->row());
    int selected = window_->listSelection(list);
    int value = 0;
    std::string text;
    if (selected < 0) {
        text = window_->text(list);
        normaliseText(item, text);
        value = signedValue(text);
        setTyped(item, value, text, index, context);
    } else {
        value = window_->listEntryData(list, selected);
        text = window_->listEntryText(list, selected);
        setValue(item, value, text, index, context);
    }
    // The value is read back and reselected so the list shows what the data now holds, which may
    // differ from what was chosen or typed.
    text.clear();
    getValue(item, value, text, index, context);
    window_->listSelectExact(list, text);
}

// Hides an open list, optionally leaving its chosen entry's text (or its typed text) in the cell.
// It keeps the item just edited in lastItem_ before clearing currentItem_.
void FormBinder::closeCellList(int grid, int list, bool copyText) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g || !window_->hasControl(list) || !window_->isVisible(list)) return;
    if (copyText) {
        int selected = window_->listSelection(list);
        g->setCellText(
            g->row(), g->col(),
            selected >= 0 ? window_->listEntryText(list, selected) : window_->text(list));
    }
    window_->setVisible(list, false);
    window_->setTabStop(list, false);
    window_->setTabStop(grid, true);
    cellEditor_ = 0;
    lastItem_ = currentItem_;
    currentItem_ = kNotEditing;
}

// Focus goes back to the grid before stepping so the next cell is chosen from the grid's own
// current cell; nextCell here also applies the form's skipping of empty records.
void FormBinder::advance(int grid) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g) return;
    window_->setFocus(grid);
    int row = g->row(), col = g->col();
    if (nextCell(grid, row, col, kCellForward, true, true)) g->setCurrent(row, col);
}

// Help is looked up by the current column's offset from firstColumn(); heading columns, columns
// past the help list and kNoHelp entries give the form's default help.
int FormBinder::columnHelp(int grid) const {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return defaultHelp_;
    int i = g->col() - gd->firstColumn();
    if (i >= 0 && i < static_cast<int>(gd->help.size()) && gd->help[i] != kNoHelp)
        return gd->help[i];
    return defaultHelp_;
}

// ---- Selection and the copy menu. ----

bool FormBinder::selectedRows(int grid, int& first, int& last) const {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return false;
    first = std::max(std::min(g->row(), g->rowSel()), gd->firstRow());
    last = std::min(std::max(g->row(), g->rowSel()), g->rows() - 1);
    return first <= last;
}

// first 0 and last -1 make an empty range should selectedRows leave them unset.
bool FormBinder::selectionContains(int grid, int row) const {
    int first = 0, last = -1;
    return selectedRows(grid, first, last) && row >= first && row <= last;
}

// The grid menu, one row per entry: its command, its text and what it does.
// Submenu 1 ("simple copy") has the entries up to the separator; submenu 0
// also copies rows to the clipboard as text.
namespace {
// The table drives both building the menu and running its commands, so a new entry needs only a
// row here.
struct GridMenuRow {
    int command;  // 0: the separator
    uint32_t textId;
    bool simple;  // in submenu 1 too
    void (*run)(FormBinder& form, int grid, int context);
};
// Only runs when the form has a window; the text comes from clipboardText with or without the
// heading line.
void runToClipboard(FormBinder& form, int grid, int context, bool withHeadings) {
    if (FormWindow* w = form.window())
        w->setClipboardText(form.clipboardText(grid, withHeadings, context));
}
// clang-format off
constexpr GridMenuRow kGridMenu[] = {
    //  command                  text      simple  does
    {kCmdGridCopy,             10001044,       true,   [](FormBinder& f, int g, int) { f.copyRows(g); }},
    {kCmdGridPaste,            10001016,       true,   [](FormBinder& f, int g, int c) { f.pasteRows(g, c); }},
    {kCmdGridDelete,           10001017,       true,   [](FormBinder& f, int g, int c) { f.deleteRows(g, c); }},
    {kCmdPasteCells,           kOwnPasteCells, true,   [](FormBinder& f, int g, int c) { f.pasteClipboardCells(g, c); }},
    {0,                        0,              false,  nullptr},
    {kCmdToClipboard,          10001018,       false,  [](FormBinder& f, int g, int c) { runToClipboard(f, g, c, false); }},
    {kCmdToClipboardHeadings,  10001019,       false,  [](FormBinder& f, int g, int c) { runToClipboard(f, g, c, true); }},
};
// clang-format on
}  // namespace

// Submenu 0 takes every row including the separator; any other submenu takes only rows marked
// simple.
PopupMenu gridMenu(int submenu) {
    PopupMenu menu;
    for (const GridMenuRow& row : kGridMenu)
        if (submenu == 0 || row.simple) menu.items.push_back({row.command, row.textId});
    return menu;
}

// Builds the grid's menu, enables Paste only when the copy buffer holds entries, shows it at x, y
// in form pixels and runs the chosen command if the menu has it enabled.
void FormBinder::showGridMenu(int grid, int x, int y, int context) {
    if (!window_ || !findGrid(grid)) return;
    PopupMenu menu = gridMenu(gridSubmenu(grid));
    GridCopyBuffer* buffer = copyBuffer(grid);
    if (PopupItem* paste = menu.find(kCmdGridPaste))
        paste->enabled = buffer && !buffer->entries.empty();
    int command = window_->showPopupMenu(menu, x, y);
    if (const PopupItem* chosen = menu.find(command); chosen && chosen->enabled)
        runGridCommand(grid, command, context);
}

// The separator's command 0 is never run. committed(kNoItem) follows even when no row matched, so
// the form's after-change step runs once per menu command.
void FormBinder::runGridCommand(int grid, int command, int context) {
    for (const GridMenuRow& row : kGridMenu)
        if (row.command != 0 && row.command == command) row.run(*this, grid, context);
    committed(kNoItem);
}

// Pastes the clipboard text cell by cell and reports the result in one message box, with the
// information icon when nothing was refused and the warning icon otherwise.
void FormBinder::pasteClipboardCells(int grid, int context) {
    if (!window_) return;
    const CellPasteResult result = pasteCells(grid, window_->clipboardText(), context);
    message.set(kOwnCellPasteReport, 0,
                kMsgOk | (result.refused.empty() ? kMsgIconInfo : kMsgIconWarning));
    message.x = describeCellPaste(result);
    showMessage();
}

// Replaces the copy buffer with the selected records, read as bytes. Records readRecord refuses
// are left out, so the buffer may hold fewer entries than rows were selected.
void FormBinder::copyRows(int grid) {
    GridCopyBuffer* buffer = copyBuffer(grid);
    const GridDescriptor* gd = findGrid(grid);
    int first = 0, last = -1;
    if (!buffer || !gd || !selectedRows(grid, first, last)) return;
    buffer->entries.clear();
    for (int r = first; r <= last; ++r) {
        std::vector<uint8_t> entry;
        if (!readRecord(grid, gd->recordIndex(r), entry)) continue;
        // With an entrySize the entry is brought to exactly that length, the extra bytes filled
        // with kEmptyRecord.
        if (buffer->entrySize) entry.resize(buffer->entrySize, GridCopyBuffer::kEmptyRecord);
        buffer->entries.push_back(std::move(entry));
    }
}

// Writes the buffered entries into consecutive records from the top of the selection. It stops at
// the end of the records or at the first refusal, after showing that refusal's message; records
// written before it stay written.
bool FormBinder::pasteRows(int grid, int context) {
    GridCopyBuffer* buffer = copyBuffer(grid);
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!buffer || !gd || !g || buffer->entries.empty()) return false;
    window_->setFocus(grid);
    int index = gd->recordIndex(std::max(std::min(g->row(), g->rowSel()), gd->firstRow()));
    const int records = recordCount(grid);
    bool ok = true;
    for (const std::vector<uint8_t>& entry : buffer->entries) {
        if (index >= records) break;
        message.clear();
        // An entry whose last byte is kEmptyRecord clears the record instead of writing the bytes.
        bool written = !entry.empty() && entry.back() == GridCopyBuffer::kEmptyRecord
                           ? clearRecord(grid, index)
                           : writeRecord(grid, index, entry);
        if (!written) {
            // A form's writeRecord may say why it refused; otherwise the
            // record table is full.
            if (message.empty())
                message.set(data_.capabilities().memoryFullText, kCaptionError, kMsgIconStop);
            showMessage();
            ok = false;
            break;
        }
        ++index;
    }
    // The grid is reloaded even after a refusal so it shows the records as they now stand; the
    // result says whether every entry was placed.
    loadAll(context);
    return ok;
}

namespace {

// Folds a cell for comparing headings: runs of space, tab, CR and LF become one space, leading and
// trailing space goes, and ASCII capitals become small. Example: "  Rx\tFreq " gives "rx freq".
std::string foldedCell(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

// Pastes tab-separated text cell by cell from the top of the selection, one line per record. Each
// row is tried on a copy of the data image and put back whole if any cell is refused; refusals are
// collected into the result instead of shown one by one.
CellPasteResult FormBinder::pasteCells(int grid, const std::string& text, int context) {
    CellPasteResult result;
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return result;
    const CellRows rows = splitTabRows(text);
    const int columns = static_cast<int>(gd->items.size());
    auto heading = [&](int c) {
        return gd->headingRow ? g->cellText(0, gd->firstColumn() + c) : std::string();
    };

    // A first line that names columns is the heading line: its cells say
    // which column each cell of the rows below goes to.
    std::vector<int> named;
    size_t first = 0;
    if (!rows.empty()) {
        bool any = false;
        for (const std::string& cell : rows[0]) {
            int found = -1;
            // A heading that folds to empty matches nothing, so a blank cell in the first line
            // never names a column.
            for (int c = 0; c < columns && found < 0; ++c)
                if (!foldedCell(heading(c)).empty() && foldedCell(cell) == foldedCell(heading(c)))
                    found = c;
            named.push_back(found);
            any = any || found >= 0;
        }
        // One matching cell is enough to take the whole first line as headings; its unmatched
        // cells stay -1 and their column cells are dropped from every row.
        if (any)
            first = 1;
        else
            named.clear();
    }

    const int records = recordCount(grid);
    int index = gd->recordIndex(std::max(std::min(g->row(), g->rowSel()), gd->firstRow()));
    std::vector<Message> refusals;
    // collecting_ points at this list while pasting so refusals raised by setTyped are gathered
    // here; it is reset before returning.
    collecting_ = &refusals;
    for (size_t r = first; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        if (cells.size() == 1 && cells[0].empty()) continue;  // a blank line
        // Lines left once the records run out are counted, not pasted, blank ones included.
        if (index >= records) {
            result.rowsLeftOver = static_cast<int>(rows.size() - r);
            break;
        }
        // Without a heading line the cells stand in the grid's order, after
        // the row number when the line has one cell more than the grid.
        std::vector<const std::string*> cellOf(columns, nullptr);
        if (!named.empty()) {
            for (size_t i = 0; i < cells.size() && i < named.size(); ++i)
                if (named[i] >= 0) cellOf[named[i]] = &cells[i];
        } else {
            // One cell more than items is read as a leading record number, as clipboardText
            // writes: with 3 items the line "5\t145.5\tA\tB" skips "5". Any extra cells past the
            // items are ignored.
            const size_t skip = static_cast<int>(cells.size()) > columns ? 1 : 0;
            for (size_t i = skip; i < cells.size() && static_cast<int>(i - skip) < columns; ++i)
                cellOf[i - skip] = &cells[i];
        }
        const int gridRow = gd->firstRow() + index;
        const std::string rowName =
            gd->headingColumn ? g->cellText(gridRow, 0) : std::to_string(index + 1);
        // The image before the row is kept so a refused cell can undo the cells of the row already
        // written.
        const Image before = data_.image();
        bool rowOk = true, anyCell = false;
        // The first refused cell leaves the whole row out: the cells after it
        // are not tried (they would fail for want of what it refused).
        for (int c = 0; c < columns && rowOk; ++c) {
            // Missing cells and cells that fold to empty leave their values untouched.
            if (!cellOf[c] || foldedCell(*cellOf[c]).empty()) continue;
            anyCell = true;
            const int item = gd->items[c];
            std::string typed = *cellOf[c];
            normaliseText(item, typed);
            int value = 0;
            if (!parseText(item, typed, value)) value = digitValue(typed);
            // Both message stores are cleared per cell so the reason found after a refusal is this
            // cell's, the collected one first, then the data's own.
            refusals.clear();
            data_.message.clear();
            if (setTyped(item, value, typed, index, context)) continue;
            rowOk = false;
            const Message* why = !refusals.empty()          ? &refusals.back()
                                 : !data_.message.empty() ? &data_.message
                                                          : nullptr;
            // The row goes back as it was: a band warning's "adjusted" is
            // not what happened to it.
            const std::string reason = why ? messageText(refusalOfLeftOutRow(data_, *why, typed))
                                           : tx(kOwnCellNotTaken);
            // Rows and columns are named by their heading texts, falling back to the record number
            // and the 1-based column number when those are empty.
            result.refused.push_back({.row = rowName.empty() ? std::to_string(index + 1) : rowName,
                                      .column = heading(c).empty() ? std::to_string(c + 1)
                                                                   : heading(c),
                                      .reason = reason});
        }
        if (!rowOk)
            data_.loadImage(before);  // none of a row it cannot take
        else if (anyCell)
            ++result.rowsPasted;
        ++index;
    }
    collecting_ = nullptr;
    data_.message.clear();
    loadAll(context);
    return result;
}

// Clears every selected record, in use or not, then reloads the whole form.
void FormBinder::deleteRows(int grid, int context) {
    const GridDescriptor* gd = findGrid(grid);
    int first = 0, last = -1;
    if (!gd || !selectedRows(grid, first, last)) return;
    for (int r = first; r <= last; ++r) clearRecord(grid, gd->recordIndex(r));
    loadAll(context);
}

// Renders the selected records as tab-separated lines ending in CR LF, each starting with the
// record number; with headings, a first line carries row 0's texts for the heading column and the
// item columns, each followed by a tab.
std::string FormBinder::clipboardText(int grid, bool withHeadings, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    int first = 0, last = -1;
    if (!gd || !g) return {};
    std::string out;
    if (withHeadings) {
        for (int c = 0; c <= static_cast<int>(gd->items.size()) && c < g->cols(); ++c)
            out += g->cellText(0, c) + "\t";
        out += "\r\n";
    }
    // Without a selected row the text is only the heading line, or empty.
    if (!selectedRows(grid, first, last)) return out;
    for (int r = first; r <= last; ++r) {
        const int index = gd->recordIndex(r);
        out += std::to_string(index + 1);
        for (int item : gd->items) {
            int value = 0;
            std::string text;
            getValue(item, value, text, index, context);
            out += "\t" + text;
        }
        out += "\r\n";
    }
    return out;
}

// ---- Keyboard and mouse. ----

bool FormBinder::gridKeyDown(int grid, int editor, const WindowMessage& msg, int context) {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!gd || !g) return false;
    int row = g->row(), col = g->col();
    switch (msg.key) {
        case kKeyEnter:
            // tabFlag is set before opening so that committing with Enter steps on to the next
            // cell; it is cleared again when no editor opened.
            tabFlag = true;
            openCellEditor(grid, context);
            if (currentItem_ < 1) tabFlag = false;
            return true;
        case kKeyLeft:
        case kKeyRight: {
            // The step wraps to the previous or next row; the form's own
            // rules apply, its skipping of empty records does not.
            bool found = nextCell(grid, row, col,
                                  msg.key == kKeyLeft ? kCellBackward : kCellForward, false, true);
            if (found) g->setCurrent(row, col);
            g->setRowSelection(false);
            return found;
        }
        case kKeyUp:
        case kKeyDown:
            // Shift with Up or Down moves the cursor into the first data column and extends a row
            // selection; without Shift the selection is dropped.
            if (msg.shift) {
                if (col > gd->firstColumn()) g->setCurrent(row, gd->firstColumn());
                g->setRowSelection(true);
            } else {
                g->setRowSelection(false);
            }
            return false;
        case kKeyApps:
            // The menu opens at the bottom-right corner of the current cell, and only when that
            // cell's row is inside the selection.
            if (selectionContains(grid, row)) {
                Rect cell = g->cellRect(row, col);
                Rect at = window_->rect(grid);
                showGridMenu(grid, at.left + cell.right(), at.top + cell.bottom(), context);
            }
            return true;
        case kKeyF1:
            window_->showHelp(columnHelp(grid));
            return true;
        default:
            break;
    }
    // Delete clears whole records only while rows are selected; otherwise it opens the editor on
    // the cell like any other editing key.
    if (msg.key == kKeyDelete && g->rowSelection()) {
        deleteRows(grid, context);
        return true;
    }
    if (col < gd->firstColumn()) return false;
    // The key that opened the editor is passed on to it so the first typed character, Delete or
    // Backspace acts in the editor.
    if (msg.key == kKeyDelete || msg.key == kKeyBack ||
        window_->editorWouldAccept(editor, msg.key, msg.character)) {
        openCellEditor(grid, context);
        if (cellEditor_) window_->sendKey(cellEditor_, msg.key, msg.character);
        return true;
    }
    return false;
}

// Handles Tab, Escape and Enter in the open cell editor; other keys go to the editor.
bool FormBinder::cellEditorKeyDown(int grid, int editor, const WindowMessage& msg, int context) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g || !findGrid(grid)) return false;
    switch (msg.key) {
        case kKeyTab:
            tabFlag = true;
            // The focus moves before the commit; endCellEdit then steps to the next cell because
            // tabFlag is set.
            moveFocus(currentItem_, msg.shift);
            endCellEdit(grid, editor, true, context);
            return true;
        case kKeyEscape:
            skipNextCommit = true;
            [[fallthrough]];
        case kKeyEnter: {
            // Commit (or, after Escape, drop) into the cell being edited,
            // and only then step on: the lost focus must not land on the next cell.
            tabFlag = false;
            endCellEdit(grid, editor, true, context);
            window_->setFocus(grid);
            int row = g->row(), col = g->col();
            if (nextCell(grid, row, col, kCellForward, false, true)) g->setCurrent(row, col);
            return true;
        }
        default:
            return false;
    }
}

// The menu opens only when the grid has the focus and the clicked row lies inside the selection.
void FormBinder::gridRightButton(int grid, const WindowMessage& msg, int context) {
    if (!window_ || !findGrid(grid) || window_->focusedControl() != grid) return;
    if (selectionContains(grid, msg.row)) showGridMenu(grid, msg.x, msg.y, context);
}

// Scrolls by 3 rows while keeping the top row at 1 or below and the last visible row no further
// than the last row; a grid whose rows all fit does not scroll. Example: last row 20, 10 visible,
// top 8: towards the user the top becomes 10.
void FormBinder::gridWheel(int grid, bool towardsUser, int visibleRows) {
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g) return;
    const int top = g->topRow(), last = g->rows() - 1, v = visibleRows;
    if (top < 1 || last < 1 || top + v > last) return;
    if (towardsUser) {
        if (top + v < last) g->setTopRow(std::min(top + 3, last - v));
    } else if (top > 1) {
        g->setTopRow(std::max(top - 3, 1));
    }
}

// Closes the open editor from outside the key handlers, for example when it loses the focus,
// committing its value or dropping it. It acts only on the editor recorded in cellEditor_, while
// visible and not already closing.
void FormBinder::closeCellEditor(int editor, bool commit) {
    const int grid = cellGrid_;
    GridControl* g = window_ ? window_->grid(grid) : nullptr;
    if (!g || cellEditor_ != editor || !window_->isVisible(editor) || closingCell_) return;
    // The item is taken before closing because endCellEdit and closeCellList reset currentItem_.
    const int item = currentItem_;
    if (!commit) skipNextCommit = true;
    if (!cellIsList_) {
        endCellEdit(grid, editor, true, 0);
    } else {
        // The list path mirrors endCellEdit: the same guard against nested closes, the skip flag,
        // a row reload and the Tab step.
        ClosingCell closing(closingCell_);
        if (skipNextCommit)
            skipNextCommit = false;
        else
            commitCellList(grid, editor, 0);
        closeCellList(grid, editor, true);
        loadRow(grid, g->row(), 0);
        if (tabFlag) {
            advance(grid);
            tabFlag = false;
        }
    }
    // Cleared again in case the list path or a refused close left it set, so it cannot drop the
    // next commit.
    skipNextCommit = false;
    afterCommit(item);
    // afterCommit runs whether or not the value was kept; committed follows only when the value
    // was meant to be committed.
    if (commit) committed(item);
}

}  // namespace dlu
