#pragma once
// What the tone signaling windows with grids share: cell navigation over all
// data cells, and the two ways a cell is edited (the shared drop-down list
// with the item's choices for that row, or the cell edit box).

#include <string>

#include "forms/form_binder.h"

namespace dlu {

class CToneGridForm : public FormBinder {
  public:
    using FormBinder::FormBinder;

    bool nextCell(int grid, int& row, int& col, int direction, bool skip, bool rules) override;
    // Every row of these grids holds a record; there is no empty-row marker.
    bool isRowInUse(int /*grid*/, int /*index*/) override { return true; }

  protected:
    // The record index of the grid's current row, -1 when none.
    int currentIndex(int grid) const;
    // Opens the shared list over the current cell with the choices of `item`
    // at image index `index`.
    bool listCell(int grid, int item, int index, const std::string& text);
    // Opens the cell edit box with an input filter.
    bool editCell(int grid, int kind, int limit, const std::string& text);
};

}  // namespace dlu
