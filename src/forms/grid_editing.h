#pragma once
// Grid descriptors, the cell navigation step every grid form builds its
// `nextCell` on, and the copy buffers that windows of one type share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dlu {

// FlexGrid-style alignment codes (middle row of each).
enum GridAlign : int { kAlignLeft = 1, kAlignCentre = 4, kAlignRight = 7 };

struct GridDescriptor {
    int control = 0;
    std::vector<int> widths;      // pixels, one per column including the heading column
    std::vector<int> alignments;  // one per column
    std::vector<int> items;       // one per data column
    std::vector<int> help;        // one per data column
    int headingRow = 1;
    int headingColumn = 1;
    int rows = 1;  // including the heading row
    int visibleRows = 1;

    int firstRow() const { return headingRow ? 1 : 0; }
    int firstColumn() const { return headingColumn ? 1 : 0; }
    int lastColumn() const { return firstColumn() + static_cast<int>(items.size()) - 1; }
    int recordIndex(int row) const { return row - firstRow(); }
    // The item of grid column `col`, or 0 for the heading column.
    int itemAt(int col) const {
        int i = col - firstColumn();
        return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : 0;
    }
};

// Grid row height: 255 twips, at the program's 15 twips per pixel.
constexpr int kGridRowPixels = 17;
inline int twipsToPixels(int twips, int dpi = 96) {
    return twips * dpi / 1440;
}

enum CellDirection : int { kCellBackward = 2, kCellForward = 3 };

// One step through the data cells, row by row. False when there is no
// next (or previous) cell.
bool nextCellStep(int& row, int& col, int direction, int lastRow, int lastCol, int firstRow,
                  int firstCol);

// Extra pixels a column needs for the longest of some texts: base width b
// when the longest text has at most 10 characters, else b + 4n - 40.
int labelWidth(int base, const std::vector<std::string>& texts);

// Rows copied in one window of a grid form type, pasted in any window of that
// type. Each entry is the raw record followed by one status byte; status 255
// marks an empty record.
struct GridCopyBuffer {
    static constexpr uint8_t kEmptyRecord = 255;
    size_t entrySize = 0;
    std::vector<std::vector<uint8_t>> entries;
};
// The program-wide buffer of one form type ("channel", "testfreq", ...).
GridCopyBuffer& copyBufferFor(std::string_view formType, size_t entrySize);

}  // namespace dlu
