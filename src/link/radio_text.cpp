/*
 * Turns bytes the radio sends into strings and values: radioText ends at the first 0xFF or 0x00
 * and memoryText only at 0xFF. The version parser and the serial block splitter both read through
 * radioText, so a span with no end byte is taken whole.
 */
#include "link/radio_text.h"

namespace dlu {

std::string radioText(std::span<const uint8_t> bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        if (b == 0xFF || b == 0x00) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

std::string memoryText(std::span<const uint8_t> bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        // Unlike radioText, a 0x00 byte is kept here as a character.
        if (b == 0xFF) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

std::optional<double> firmwareVersionNumber(std::span<const uint8_t> reply) {
    std::string text = radioText(reply);
    if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.erase(0, 1);
    // Drops the second point of a three-part version: "2.08.05" loses index 4 and becomes
    // "2.0805", then anything past seven characters is cut.
    if (text.size() > 4) text.erase(4, 1);
    if (text.size() > 7) text.resize(7);
    // Digits with one decimal point; what the seven characters hold after
    // the number (a blank, a letter) ends it, but no digit may follow.
    double value = 0;
    double scale = 1;
    bool point = false;
    bool digits = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !point && digits) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    // Any digit after the character that stopped the number makes the version unknown rather than
    // a shortened value.
    for (; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') return std::nullopt;
    return value;
}

SerialBlock splitSerialBlock(std::span<const uint8_t, 32> block) {
    return SerialBlock{radioText(block.subspan(0, 12)), radioText(block.subspan(12, 4)),
                       radioText(block.subspan(16, 16))};
}

}  // namespace dlu
