/*
 * Shared grid behaviour for the tone signaling windows. Cell stepping takes its bounds from the
 * grid's GridDescriptor, and the current grid row is turned into a record index. Editing a cell
 * opens either the shared drop-down list, filled with the item's choices for that record, or the
 * cell edit box with an input filter.
 */
#include "views/signaling/tone_grid_form.h"

#include "model/radio_data.h"

namespace dlu {

bool CToneGridForm::nextCell(int grid, int& row, int& col, int direction, bool, bool) {
    const GridDescriptor* gd = findGrid(grid);
    if (!gd) return false;
    // The last row is rows - 1, and the start is the descriptor's first data row and column. The
    // skip and rules flags are not used here.
    return nextCellStep(row, col, direction, gd->rows - 1, gd->lastColumn(), gd->firstRow(),
                        gd->firstColumn());
}

int CToneGridForm::currentIndex(int grid) const {
    const GridDescriptor* gd = findGrid(grid);
    GridControl* g = window() ? window()->grid(grid) : nullptr;
    // Returns -1 when the grid is unknown, the window or control is missing, or the current row
    // lies before the first data row.
    if (!gd || !g || g->row() < gd->firstRow()) return -1;
    return gd->recordIndex(g->row());
}

bool CToneGridForm::listCell(int grid, int item, int index, const std::string& text) {
    FormWindow* w = window();
    if (!w) return false;
    w->listClear(kSharedDropDown);
    for (const Choice& c : data().itemChoices(item, index))
        w->listAdd(kSharedDropDown, getText(c.textId), c.value);
    placeList(grid, kSharedDropDown, text, true);
    // The list stands over the cell; closing it writes the cell again.
    if (GridControl* g = w->grid(grid)) g->setCellText(g->row(), g->col(), "");
    return true;
}

bool CToneGridForm::editCell(int grid, int kind, int limit, const std::string& text) {
    FormWindow* w = window();
    if (!w) return false;
    w->setInputKind(kCellEditor, static_cast<uint8_t>(kind), limit);
    placeEditor(grid, kCellEditor, text, true);
    return true;
}

}  // namespace dlu
