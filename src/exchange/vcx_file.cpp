/*
 * Reads and writes the line-based export format described in the header. Writing appends CR LF
 * lines to an in-memory buffer through writeHeader() and writeSection(), and close() hands the
 * whole buffer to the TextFiles store in one replaceFile call, while abandon() drops it. Reading
 * loads the file once in openForReading(), checks the magic first line and keeps the tidied
 * non-empty lines. openSection() then finds a header by section name and indexes its data rows,
 * and value() or readSection() split and check single rows on demand. The section layouts used by
 * writeSection() and readSection() come from the kSections table.
 */
#include "exchange/vcx_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/text_source.h"

namespace dlu {

namespace {

// Text id of the word a fleet or ID value may hold instead of digits under kCheckFleet.
constexpr uint32_t kTextAll = 10001064;

// One column of a known section: the name written in the header line and the check readSection()
// applies to its values.
struct Column {
    std::string_view name;
    VcxCheck check;
};

// A known section: its name, the text id of the comment line writeSection() puts above it, and its
// columns in row order.
struct SectionDef {
    std::string_view name;
    uint32_t commentText;
    std::span<const Column> columns;
};

constexpr Column kChannelColumns[] = {
    {"ZN", kCheckNoLetters},  {"CH", kCheckNoLetters}, {"RXF", kCheckNoLetters},
    {"TXF", kCheckNoLetters}, {"RXSIG", kCheckTone},   {"TXSIG", kCheckTone},
};
constexpr Column kFleetColumns[] = {
    {"NUM", kCheckNoLetters},
    {"FLEET", kCheckFleet},
    {"ID", kCheckFleet},
};
// The only sections writeSection() and readSection() accept; openSection() and value() work with
// any section name found in the file.
constexpr SectionDef kSections[] = {
    {kSectionChannels, 10001086, kChannelColumns},
    {kSectionFleetList, 10001085, kFleetColumns},
};

// Linear search by exact, case-sensitive name; nullptr for an unknown section makes writeSection()
// refuse and readSection() return no rows.
const SectionDef* findSection(std::string_view name) {
    for (const SectionDef& s : kSections)
        if (s.name == name) return &s;
    return nullptr;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An empty text passes, so a caller that needs a value must test for emptiness itself.
bool allOf(std::string_view text, std::string_view allowed) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return allowed.find(c) != std::string_view::npos; });
}

// Header lines are read without the blanks that pad their columns: every
// run of blanks that starts with a space or follows a comma.
std::string squeezeHeader(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (!isBlank(line[i])) {
            out += line[i++];
            continue;
        }
        size_t end = i;
        while (end < line.size() && isBlank(line[end])) ++end;
        // Example: "$$, CNVDATA,<tab>ZN" becomes "$$,CNVDATA,ZN", because the first run starts
        // with a space and the tab follows a comma; a tab run between two names, as in
        // "ZN<tab>CH", is kept.
        const bool drop = line[i] == ' ' || (i > 0 && line[i - 1] == ',');
        if (!drop) out.append(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// A line as the reader keeps it: without leading blanks, header lines
// squeezed, data rows without the blanks after their "$".
std::string tidyLine(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (line.starts_with("$$")) return squeezeHeader(line);
    // A data row "$  ,,1" becomes "$,,1"; the rest of the row is kept as it is, so blanks inside
    // quoted values survive.
    if (line.starts_with("$")) {
        size_t i = 1;
        while (i < line.size() && isBlank(line[i])) ++i;
        return "$" + std::string(line.substr(i));
    }
    return std::string(line);
}

// Lines starting with "$$" are headers and other lines starting with "$" are data rows; the
// section reader ignores all remaining lines, such as the magic, bracketed and comment lines.
bool isHeaderLine(const std::string& line) {
    return line.starts_with("$$");
}
bool isDataLine(const std::string& line) {
    return line.starts_with("$") && !isHeaderLine(line);
}

}  // namespace

// The fields start just after the first comma, so the leading "$" or "$$" is never a field.
// Example: $,,1,"a,b" gives "", "1" and "a,b", and $,a, gives "a" and a trailing "". A line
// without a comma gives no fields with ok still true.
std::vector<std::string> splitVcxFields(std::string_view line, bool* ok) {
    if (ok) *ok = true;
    std::vector<std::string> fields;
    size_t i = line.find(',');
    if (i == std::string_view::npos) return fields;
    ++i;
    for (;;) {
        // A quoted field keeps the text between its quotes, with each doubled quote turned into
        // one: "x""y" gives x"y.
        if (i < line.size() && line[i] == '"') {
            std::string field;
            size_t j = i + 1;
            for (;;) {
                // The line ends inside the quotes, so the whole line is refused, not just this
                // field.
                if (j >= line.size()) {
                    if (ok) *ok = false;
                    return {};
                }
                if (line[j] == '"') {
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        field += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                field += line[j++];
            }
            fields.push_back(std::move(field));
            // A closing quote must be followed by the line end or a comma; "a"b is malformed.
            if (j == line.size()) return fields;
            if (line[j] != ',') {
                if (ok) *ok = false;
                return {};
            }
            i = j + 1;
            continue;
        }
        // An unquoted field runs to the next comma, and a quote inside it is kept as a plain
        // character.
        const size_t comma = line.find(',', i);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(i));
            return fields;
        }
        fields.emplace_back(line.substr(i, comma - i));
        i = comma + 1;
    }
}

// The field is quoted only when needed: a,b is written as "a,b" and x"y as "x""y". An empty field
// is written empty, and splitVcxFields reads it back as an empty field.
std::string quoteVcxField(std::string_view field) {
    const bool quote = field.find_first_of(",\"") != std::string_view::npos ||
                       (!field.empty() && (isBlank(field.front()) || isBlank(field.back())));
    if (!quote) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Both texts are upper-cased, so for a word "Abc" the values "abc", "ABC" and "a" match, while
// "ab" does not.
bool matchesVcxWord(std::string_view value, std::string_view word) {
    if (word.empty() || value.empty()) return false;
    const std::string v = upper(value), w = upper(word);
    return v == w || (v.size() == 1 && v[0] == w[0]);
}

bool passesVcxCheck(std::string_view value, VcxCheck kind) {
    switch (kind) {
        case kCheckNoLetters:
            return std::none_of(value.begin(), value.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
        // The tone form is tested after upper-casing: the first character is D or a digit, the
        // last is I, N or a digit, and every character in between is a digit or a dot. "88.5" and
        // "d023n" pass, and "8X5" fails on its middle. A value of one or two characters only needs
        // the first and last tests, so "D5" passes.
        case kCheckTone: {
            if (value.empty()) return false;
            if (matchesVcxWord(value, tx(kTextOff))) return true;
            const std::string v = upper(value);
            if (std::string_view("D0123456789").find(v.front()) == std::string_view::npos)
                return false;
            if (std::string_view("IN0123456789").find(v.back()) == std::string_view::npos)
                return false;
            return v.size() < 3 ||
                   allOf(std::string_view(v).substr(1, v.size() - 2), "0123456789.");
        }
        // An empty value fails the word match but passes allOf, so it is accepted.
        case kCheckFleet:
            return matchesVcxWord(value, tx(kTextAll)) || allOf(value, "0123456789");
        // kCheckNone, like any other kind, accepts every value.
        default:
            return true;
    }
}

// The mode and buffers are left as they are; status() and systemError() report what was recorded
// here.
void CVcxFile::fail(int status, int error) {
    status_ = status;
    systemError_ = error;
}

// An open write is stored to its own path by close() before path_ changes. The method always
// returns true because nothing touches the disk until close().
bool CVcxFile::openForWriting(const std::string& path) {
    close();
    mode_ = Mode::Writing;
    path_ = path;
    text_.clear();
    status_ = kVcxReady;
    systemError_ = 0;
    return true;
}

// Every line, including the last one, ends in CR LF.
void CVcxFile::addLine(std::string_view line) {
    text_.append(line);
    text_.append("\r\n");
}

// Refused unless writing. The radio type line is written only for CONV, LTR or MPT; any other
// value leaves that line out.
bool CVcxFile::writeHeader(std::string_view product, std::string_view version,
                           std::string_view radioType, std::string_view bandWord,
                           std::string_view languageName) {
    if (mode_ != Mode::Writing) return false;
    addLine(kVcxMagic);
    addLine("[Export Info]=" + std::string(product) + " Version" + std::string(version));
    if (radioType == "CONV" || radioType == "LTR" || radioType == "MPT")
        addLine("[Radio Type]=" + std::string(radioType));
    addLine("[Radio Band]=" + std::string(bandWord));
    addLine("[Language]=" + std::string(languageName));
    return true;
}

// Every row's width is checked before anything is appended, so a refused call leaves the buffer
// unchanged.
bool CVcxFile::writeSection(std::string_view name, std::span<const std::vector<std::string>> rows) {
    const SectionDef* def = findSection(name);
    if (mode_ != Mode::Writing || !def) return false;
    for (const auto& row : rows)
        if (row.size() != def->columns.size()) return false;
    addLine("");
    addLine("// " + tx(def->commentText));
    std::string header = "$$," + std::string(def->name);
    for (const Column& c : def->columns) header += "," + std::string(c.name);
    addLine(header);
    for (const auto& row : rows) {
        // Each value adds its own leading comma, giving "$,,v1,v2": the empty field under the
        // section name, then the values in column order.
        std::string line = "$,";
        for (const std::string& v : row) line += "," + quoteVcxField(v);
        addLine(line);
    }
    return true;
}

// The whole file is read at once with kVcxMaxFileSize as the limit. Failures set kVcxCannotOpen
// with the store's error, kVcxNoFirstLine for an empty file, or kVcxNotVcx.
bool CVcxFile::openForReading(const std::string& path) {
    close();
    path_ = path;
    status_ = kVcxReady;
    systemError_ = 0;
    std::string text;
    if (int err = files_.readFile(path, kVcxMaxFileSize, text); err != 0) {
        fail(kVcxCannotOpen, err);
        return false;
    }
    if (text.empty()) {
        fail(kVcxNoFirstLine, 0);
        return false;
    }
    bool first = true;
    size_t start = 0;
    // Looping while start <= size reads a last line that has no LF; a file ending in LF yields one
    // more empty line, which is dropped like every empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The magic line is compared before tidyLine, so leading blanks or extra text on it get
        // the file refused.
        if (first && line != kVcxMagic) {
            lines_.clear();
            fail(kVcxNotVcx, 0);
            return false;
        }
        first = false;
        std::string kept = tidyLine(line);
        if (!kept.empty()) lines_.push_back(std::move(kept));
        start = end + 1;
    }
    // Reading mode is set only after every line is kept; each failure above leaves the object
    // closed.
    mode_ = Mode::Reading;
    return true;
}

// The previous section is forgotten even when this call fails. A header's fields start with the
// section name, so columns_ holds it at index 0, which lines up with the empty first field of
// every data row.
bool CVcxFile::openSection(std::string_view name) {
    sectionOpen_ = false;
    columns_.clear();
    rows_.clear();
    if (mode_ != Mode::Reading) return false;
    size_t i = 0;
    for (; i < lines_.size(); ++i) {
        if (!isHeaderLine(lines_[i])) continue;
        std::vector<std::string> fields = splitVcxFields(lines_[i]);
        if (!fields.empty() && fields.front() == name) {
            columns_ = std::move(fields);
            break;
        }
    }
    // The section's rows are the data lines up to the next header or the end of the file; other
    // lines between them are skipped.
    if (i == lines_.size()) return false;
    for (++i; i < lines_.size() && !isHeaderLine(lines_[i]); ++i)
        if (isDataLine(lines_[i])) rows_.push_back(i);
    sectionOpen_ = true;
    return true;
}

int CVcxFile::rowCount() {
    if (!sectionOpen_) {
        status_ = kVcxNoSection;
        return -1;
    }
    return static_cast<int>(rows_.size());
}

// The row is split again on every call. A malformed row splits to no fields and so reads as
// missing.
std::string CVcxFile::value(int row, std::string_view column, VcxCheck kind, bool* missing) {
    if (missing) *missing = false;
    if (!sectionOpen_ || row < 0 || static_cast<size_t>(row) >= rows_.size()) return "";
    const auto col = std::find(columns_.begin(), columns_.end(), column);
    if (col == columns_.end()) return "";
    const size_t index = static_cast<size_t>(col - columns_.begin());
    std::vector<std::string> fields = splitVcxFields(lines_[rows_[static_cast<size_t>(row)]]);
    if (index >= fields.size()) {
        if (missing) *missing = true;
        return "";
    }
    // The status is not changed by a failed check.
    if (!passesVcxCheck(fields[index], kind)) return std::string(kVcxFailed);
    return std::move(fields[index]);
}

// Each row is read in the table's column order, with that column's check. count cannot be -1 here,
// since openSection() succeeded. A row is missing when any of its columns is.
std::vector<VcxRow> CVcxFile::readSection(std::string_view name) {
    std::vector<VcxRow> out;
    const SectionDef* def = findSection(name);
    if (!def || !openSection(name)) return out;
    const int count = rowCount();
    out.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        VcxRow row;
        for (const Column& c : def->columns) {
            bool missing = false;
            row.values.push_back(value(r, c.name, c.check, &missing));
            row.missing = row.missing || missing;
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Setting Closed before close() makes close() skip replaceFile, so the file on disk is not
// touched.
void CVcxFile::abandon() {
    text_.clear();
    if (mode_ == Mode::Writing) mode_ = Mode::Closed;
    close();
}

// Reading state is cleared in every mode. For a write, the buffer is moved out and stored in one
// call. It is gone either way, so a second close() returns true without writing.
bool CVcxFile::close() {
    const Mode mode = mode_;
    mode_ = Mode::Closed;
    lines_.clear();
    columns_.clear();
    rows_.clear();
    sectionOpen_ = false;
    if (mode != Mode::Writing) return true;
    std::string text = std::move(text_);
    text_.clear();
    if (int err = files_.replaceFile(path_, text); err != 0) {
        fail(kVcxFileError, err);
        return false;
    }
    return true;
}

}  // namespace dlu
