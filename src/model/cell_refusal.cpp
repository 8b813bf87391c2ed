/*
 * Builds the refusal report: one line per refused cell, from the refused-cell text filled with its
 * row and column, with the reason appended when one is given.
 */
#include "model/cell_refusal.h"

#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

std::string describeRefusals(const std::vector<CellRefusal>& refused) {
    std::string out;
    for (const CellRefusal& r : refused) {
        if (!out.empty()) out += "\n";
        out += fillPlaceholders(tx(kOwnCellRefused), r.row, r.column);
        if (!r.reason.empty()) out += " " + r.reason;
    }
    return out;
}

}  // namespace dlu
