// Spreadsheet rows pasted into a grid: any clipboard text splits into rows
// of cells without a crash, no cell holds more than the text did, and the
// rows written back as a sheet writes them (a cell with a tab, a line end
// or a leading quote quoted, its quotes doubled) split into the same rows.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/cell_paste.h"
#include "fuzz_support.h"

namespace {

using namespace dlu;

std::string sheetCell(const std::string& cell) {
    if (cell.find_first_of("\t\r\n") == std::string::npos && (cell.empty() || cell[0] != '"')) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const CellRows rows = splitTabRows(text);
    size_t held = 0;
    std::string again;
    for (const std::vector<std::string>& row : rows) {
        FUZZ_CHECK(!row.empty());
        for (size_t c = 0; c < row.size(); ++c) {
            held += row[c].size();
            if (c) again += '\t';
            again += sheetCell(row[c]);
        }
        again += "\r\n";
    }
    FUZZ_CHECK(held <= size);
    FUZZ_CHECK(rows.size() <= size);
    FUZZ_CHECK(splitTabRows(again) == rows);
    return 0;
}
