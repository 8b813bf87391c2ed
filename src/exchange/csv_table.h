#pragma once
// Comma-separated tables as spreadsheets save them: UTF-8 with or without a
// byte order mark, comma or semicolon between fields (the heading line
// decides which), fields in double quotes where they hold a separator, a
// quote ("" inside) or a line break, lines ending in LF or CRLF. Reading is
// strict: anything a spreadsheet would not have written is refused with its
// line, never guessed at.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlu {

using CsvRow = std::vector<std::string>;

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;  // the heading first; every row as wide as the heading
    std::vector<int> lines;    // the file line each row starts on (1-based)
};

struct CsvError {
    int line = 0;
    std::string what;
};

// Empty lines are left out. A row wider or narrower than the heading, a
// quote inside an unquoted field, text after a closing quote, an
// unterminated quote and bytes that are not UTF-8 are refused.
std::optional<CsvTable> parseCsv(std::string_view text, CsvError& error);

// One line of fields with `separator`, quoted where needed, ending in "\r\n"
// as spreadsheets write it.
std::string csvLine(const CsvRow& fields, char separator = ',');

}  // namespace dlu
