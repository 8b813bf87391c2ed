#include "forms/cell_paste.h"

#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

CellRows splitTabRows(std::string_view text) {
    CellRows rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, cellStarted = false, rowStarted = false;
    size_t quoteAt = 0;  // where the quoted cell being read began
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (size_t i = 0;; ++i) {
        if (i == text.size()) {
            if (!quoted) break;
            // A quote that never closes is not a quoted cell but a cell that
            // begins with a quote (a sheet copies such a cell as it is): read
            // on from just after it. Only the cell grew since it opened.
            quoted = false;
            cell.assign(1, '"');
            i = quoteAt;
            continue;
        }
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = cellStarted = rowStarted = true;
            quoteAt = i;
        } else if (c == '\t') {
            endCell();
            rowStarted = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            cell += c;
            cellStarted = rowStarted = true;
        }
    }
    if (rowStarted) endRow();
    return rows;
}

std::string describeCellPaste(const CellPasteResult& result) {
    std::string out = fillPlaceholders(tx(kOwnCellsPasted), std::to_string(result.rowsPasted),
                                       std::to_string(result.refused.size()));
    if (!result.refused.empty()) out += "\n" + describeRefusals(result.refused);
    if (result.rowsLeftOver > 0)
        out += "\n" + fillPlaceholders(tx(kOwnRowsLeftOver), std::to_string(result.rowsLeftOver), {});
    return out;
}

}  // namespace dlu
