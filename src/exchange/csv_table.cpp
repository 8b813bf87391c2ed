#include "exchange/csv_table.h"

#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        unsigned lowest = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (i + more >= s.size()) return false;
        unsigned cp = c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = cp << 6 | (b & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        if (cp < lowest || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += more + 1;
    }
    return true;
}

// The separator of the heading line: the first comma or semicolon outside quotes.
char headingSeparator(std::string_view text) {
    // The heading is the first line that is not empty, as the reader counts rows.
    while (!text.empty() && (text.front() == '\n' || text.substr(0, 2) == "\r\n"))
        text.remove_prefix(text.front() == '\n' ? 1 : 2);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';')) return c;
        else if (!quoted && c == '\n') break;
    }
    return ',';
}

}  // namespace

std::optional<CsvTable> parseCsv(std::string_view text, CsvError& error) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    error = {};
    if (!validUtf8(text)) {
        int line = 1;
        // Name the first line that is not UTF-8.
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n') {
                if (!validUtf8(text.substr(start, i - start))) break;
                ++line;
                start = i + 1;
            }
        }
        error = {line, tx(kOwnCsvNotUtf8)};
        return std::nullopt;
    }
    CsvTable table;
    table.separator = headingSeparator(text);
    const char sep = table.separator;

    CsvRow row;
    std::string field;
    int line = 1, rowLine = 1;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted and is closed
    bool rowHasText = false;  // the row is not an empty line
    auto endRow = [&]() -> bool {
        if (!rowHasText) return true;
        row.push_back(std::move(field));
        field.clear();
        if (!table.rows.empty() && row.size() != table.rows.front().size()) {
            error = {rowLine, fillPlaceholders(tx(kOwnCsvFieldCount), std::to_string(row.size()),
                                               std::to_string(table.rows.front().size()))};
            return false;
        }
        table.rows.push_back(std::move(row));
        table.lines.push_back(rowLine);
        row.clear();
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n') {
            if (!endRow()) return std::nullopt;
            ++line;
            rowLine = line;
            rowHasText = wasQuoted = false;
            continue;
        }
        if (!rowHasText) rowLine = line;
        rowHasText = true;
        if (c == sep) {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '"') {
            if (!field.empty() || wasQuoted) {
                error = {line, tx(kOwnCsvStrayQuote)};
                return std::nullopt;
            }
            quoted = true;
        } else if (wasQuoted) {
            error = {line, tx(kOwnCsvAfterQuote)};
            return std::nullopt;
        } else {
            field += c;
        }
    }
    if (quoted) {
        error = {rowLine, tx(kOwnCsvOpenQuote)};
        return std::nullopt;
    }
    if (!endRow()) return std::nullopt;
    return table;
}

std::string csvLine(const CsvRow& fields, char separator) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        const std::string& f = fields[i];
        // Either separator is quoted, so that the reader, which takes the
        // heading's first one, reads the line back with the same fields; a
        // row of one empty field is quoted so that it is not an empty line,
        // and a field that begins with a byte order mark so that the mark
        // is not taken for the file's own.
        const bool lone = fields.size() == 1 && f.empty();
        const bool mark = f.starts_with(kByteOrderMark);
        if (!lone && !mark && f.find_first_of("\"\r\n,;") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out + "\r\n";
}

}  // namespace dlu
