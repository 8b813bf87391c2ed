#pragma once
// Rows of cells pasted as text: what a spreadsheet puts on the clipboard
// (cells separated by tabs, rows by line ends), as the grids' To Clipboard
// writes them too.

#include <string>
#include <string_view>
#include <vector>

#include "model/cell_refusal.h"

namespace dlu {

using CellRows = std::vector<std::vector<std::string>>;

// Splits tab-separated text into rows of cells. Line ends may be CR LF, LF
// or CR; a trailing line end adds no row. A cell a spreadsheet quoted
// ("a""b", kept when it holds a tab or a line end) is unquoted; a quote at
// the start of a cell that never closes is kept as an ordinary character.
CellRows splitTabRows(std::string_view text);

struct CellPasteResult {
    int rowsPasted = 0;
    std::vector<CellRefusal> refused;  // by the grid row each was meant for
    // Rows that found no row of the grid left to go to.
    int rowsLeftOver = 0;
};

// The summary the window shows: the rows taken, then each refused cell by
// row and column with its reason.
std::string describeCellPaste(const CellPasteResult& result);

}  // namespace dlu
