/*
 * Parses and rebuilds the comma-separated line settings text: blanks are removed, the four items
 * are checked one by one, and the baud can be swapped in front of an unchanged tail.
 */
#include "link/line_settings.h"

#include <charconv>
#include <vector>

namespace dlu {

// Only the space character is removed; tabs and other whitespace stay.
std::string stripBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

namespace {

// Empty items are kept: "9600,,8,2" yields four items with an empty second one, and a trailing
// comma adds an empty last item.
std::vector<std::string_view> splitCommas(std::string_view text) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        items.push_back(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// The whole item must be decimal digits: "8x", "+8" and values too big for 32 bits all give
// nullopt.
std::optional<uint32_t> number(std::string_view s) {
    uint32_t v = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<LineSettings> parseLineSettings(std::string_view text) {
    std::string clean = stripBlanks(text);
    auto items = splitCommas(clean);
    // Anything but exactly four items, for example "9600,N,8", is rejected.
    if (items.size() != 4) return std::nullopt;
    LineSettings line;
    auto baud = number(items[0]);
    if (!baud || *baud == 0) return std::nullopt;
    line.baud = *baud;
    if (items[1].size() != 1) return std::nullopt;
    char p = items[1][0];
    // Lower-case parity letters are accepted and stored in upper case.
    if (p >= 'a' && p <= 'z') p = static_cast<char>(p - 'a' + 'A');
    if (p != 'N' && p != 'E' && p != 'O' && p != 'M' && p != 'S') return std::nullopt;
    line.parity = p;
    auto bits = number(items[2]);
    if (!bits || *bits < 5 || *bits > 8) return std::nullopt;
    line.dataBits = static_cast<int>(*bits);
    if (items[3] == "1") {
        line.stopBits = 1;
    } else if (items[3] == "2") {
        line.stopBits = 2;
    } else if (items[3] == "1.5") {
        // 1.5 stop bits is stored as 15, because the field is an integer.
        line.stopBits = 15;
    } else {
        return std::nullopt;
    }
    return line;
}

// Example: "19200,N,8,2" gives ",N,8,2"; because the search starts at the second character, ",N"
// gives nothing.
std::string lineTail(std::string_view text) {
    if (text.size() < 2) return {};
    size_t comma = text.find(',', 1);
    if (comma == std::string_view::npos) return {};
    return std::string(text.substr(comma));
}

// Example: withBaud(4800, ",N,8,2") gives "4800,N,8,2".
std::string withBaud(uint32_t baud, std::string_view tail) {
    return std::to_string(baud) + std::string(tail);
}

}  // namespace dlu
