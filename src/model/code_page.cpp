/*
 * Converts text between UTF-8 and the single-byte code page: Windows-1252, with its five undefined
 * bytes mapped to the control code points of the same number. Decoding widens each byte through
 * cp1252CodePoint and appendUtf8. Encoding reads code points with nextCodePoint and narrows each
 * one through byteOf, failing the whole text at the first code point that has no byte. isUtf8 uses
 * the same strict reader, so validation and encoding reject the same inputs.
 */
#include "model/code_page.h"

namespace dlu {

namespace {
// Code points of bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes below 0x80 and 0xA0..0xFF map to themselves. Otherwise the 32 slots of kHigh are searched,
// and a zero slot matches its own byte value: code point 0x81 gives byte 0x81, while code point
// 0x80 has no byte because its slot holds another value.
std::optional<uint8_t> byteOf(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] ? kHigh[i] == cp : cp == 0x80u + i) return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

// The next code point of `s` from `i`, moving `i` past it; nullopt for bytes
// that are not UTF-8 (overlong forms and surrogates included).
std::optional<uint32_t> nextCodePoint(std::string_view s, size_t& i) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    int more = 0;
    uint32_t cp = b;
    if (b < 0x80) {
        ++i;
        return cp;
    }
    // Lead bytes C0, C1 and F5..FF fall to the else branch, which rules out two-byte overlongs and
    // values past 0x10FFFF up front. Example: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        cp = b & 0x07;
    } else {
        return std::nullopt;
    }
    // The lead needs `more` bytes after it; a sequence cut off by the end of the text fails
    // instead of reading past it.
    if (s.size() - i <= static_cast<size_t>(more)) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
        const uint8_t c = static_cast<uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    // `i` moves only on success; on failure it stays at the bad byte.
    i += more + 1;
    return cp;
}
}  // namespace

uint32_t cp1252CodePoint(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();)
        if (!nextCodePoint(bytes, i)) return false;
    return true;
}

std::optional<std::string> encodeCodePage(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const std::optional<uint32_t> cp = nextCodePoint(utf8, i);
        if (!cp) return std::nullopt;
        const std::optional<uint8_t> b = byteOf(*cp);
        if (!b) return std::nullopt;
        out.push_back(static_cast<char>(*b));
    }
    return out;
}

std::string decodeCodePage(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) appendUtf8(out, cp1252CodePoint(static_cast<uint8_t>(ch)));
    return out;
}

}  // namespace dlu
