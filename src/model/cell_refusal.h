#pragma once
// A cell of a table the program was given (a paste from a spreadsheet, a
// CSV file) that it did not take, and the lines that report such cells.

#include <string>
#include <vector>

namespace dlu {

struct CellRefusal {
    std::string row;     // as the user counts it: the grid row or the file's line
    std::string column;  // the column's heading, else its number
    std::string reason;  // the refusal's message text; may be empty
};

// One line per refusal: "Row <row>, column <column>: <reason>".
std::string describeRefusals(const std::vector<CellRefusal>& refused);

}  // namespace dlu
