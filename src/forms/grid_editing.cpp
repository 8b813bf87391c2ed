/*
 * Shared grid helpers: a one-cell step through the data cells in reading order, a column widening
 * rule for long texts, and a process-wide copy buffer per form type.
 */
#include "forms/grid_editing.h"

#include <map>

#include "forms/form_window.h"
#include "model/own_texts.h"

namespace dlu {

bool nextCellStep(int& row, int& col, int direction, int lastRow, int lastCol, int firstRow,
                  int firstCol) {
    if (direction == kCellForward) {
        if (col >= lastCol) {
            // At the last cell the step fails and leaves row and col unchanged.
            if (row >= lastRow) return false;
            ++row;
            col = firstCol;
        } else {
            ++col;
        }
        return true;
    }
    if (direction == kCellBackward) {
        if (col <= firstCol) {
            if (row <= firstRow) return false;
            --row;
            col = lastCol;
        } else {
            --col;
        }
        return true;
    }
    return false;
}

int labelWidth(int base, const std::vector<std::string>& texts) {
    size_t longest = 0;
    for (const std::string& t : texts) longest = std::max(longest, t.size());
    int n = static_cast<int>(longest);
    // Example: a longest text of 15 characters gives base + 20.
    return n <= 10 ? base : base + 4 * n - 40;
}

GridCopyBuffer& copyBufferFor(std::string_view formType, size_t entrySize) {
    static std::map<std::string, GridCopyBuffer, std::less<>> buffers;
    auto it = buffers.find(formType);
    if (it == buffers.end())
        it = buffers.emplace(std::string(formType), GridCopyBuffer{entrySize, {}}).first;
    return it->second;
}

}  // namespace dlu
