/*
 * Converts stored radio values to text and back: four-byte BCD frequencies and 16-bit tone words.
 * splitMHz splits typed frequencies. parseMHz then reads them as a double for the band check in
 * checkFrequency, or hzOf reads them as exact integer hertz for encoding in textToFrequency.
 * textToTone always normalises tone text first, so any typed text yields a word. The decimal
 * separator is shared state, written by setDecimalSeparator and read through decimalSeparator.
 */
#include "model/codecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {

int digitsToInt(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the 64-bit value never exceeds ten times the int maximum:
        // "3000000000" returns the int maximum at its tenth digit.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

namespace {
// Only ever '.' or ',', since setDecimalSeparator maps any other character to '.'.
char gDecimal = '.';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A typed frequency split at its separator, both parts pure digit runs.
struct MHzDigits {
    std::string_view whole;
    std::string_view fraction;
};

// '.' is always accepted besides `decimal`, but only the first separator is. A second separator, a
// sign or an inner blank makes the text unreadable. An empty text yields two empty parts, which
// read as 0.
std::optional<MHzDigits> splitMHz(std::string_view text, char decimal) {
    text = trimBlanks(text);
    MHzDigits parts;
    size_t sep = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) continue;
        if ((c == '.' || c == decimal) && sep == std::string_view::npos) {
            sep = i;
            continue;
        }
        return std::nullopt;
    }
    parts.whole = text.substr(0, sep);
    if (sep != std::string_view::npos) parts.fraction = text.substr(sep + 1);
    return parts;
}

// The frequency in Hz, rounded half up at the 1 Hz digit, exactly as
// truncate(MHz * 1e6 + 0.5) would give it for a decimal text. Saturates far
// above any frequency the radio knows.
constexpr int64_t kHzCeiling = int64_t{1} << 50;

int64_t hzOf(const MHzDigits& d) {
    int64_t hz = 0;
    for (char c : d.whole) {
        hz = hz * 10 + (c - '0');
        if (hz > kHzCeiling) return kHzCeiling;
    }
    hz *= 1000000;
    int64_t scale = 100000;
    // Six fraction digits reach 1 Hz and the seventh only rounds: "154.4500005" gives 154450000 +
    // 1 = 154450001 Hz. Later digits are ignored.
    for (size_t i = 0; i < d.fraction.size() && i < 7; ++i) {
        int digit = d.fraction[i] - '0';
        if (i < 6) {
            hz += digit * scale;
            scale /= 10;
        } else if (digit >= 5) {
            hz += 1;
        }
    }
    return hz;
}

// "%.5f" with the given separator, without going through the C locale.
std::string fiveDecimals(double x, char decimal) {
    // Negative values and NaN both fail x >= 0 and print as zero.
    if (!(x >= 0)) x = 0;
    int64_t scaled = std::llround(x * 100000.0);
    std::string frac = std::to_string(scaled % 100000);
    return std::to_string(scaled / 100000) + decimal + std::string(5 - frac.size(), '0') + frac;
}

constexpr std::array<std::string_view, 39> kCtcss = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3",
};

constexpr std::array<std::string_view, 83> kDcs = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

// Always writes '.', whatever the user's separator: 885 gives "88.5".
std::string tenthsText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
}  // namespace

char decimalSeparator() {
    return gDecimal;
}
void setDecimalSeparator(char separator) {
    gDecimal = separator == ',' ? ',' : '.';
}

bool stepRestriction(const CRadioData& data) {
    int row = findModel(data.identity());
    // An identity missing from the model list (a negative row) restricts the steps, just as a band
    // kind other than 0 does.
    return row < 0 || modelEntry(row).bandKind != 0;
}

FrequencyContext frequencyContext(const CRadioData& data, char decimal) {
    return {decimal, data.bandKind(), data.bandLow(), data.bandHigh(), stepRestriction(data)};
}

bool frequencyIsEmpty(std::span<const uint8_t, 4> b) {
    return (b[0] == 0xFF && b[1] == 0xFF && b[2] == 0xFF && b[3] == 0xFF) ||
           (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0);
}

bool frequencyIsValid(std::span<const uint8_t, 4> b) {
    if (frequencyIsEmpty(b)) return true;
    for (uint8_t byte : b)
        if ((byte >> 4) > 9 || (byte & 0x0F) > 9) return false;
    return true;
}

// Digits are read from the last byte back, three before the separator and five after: 00 50 44 15
// gives "154.45000". A frequency below 100 MHz keeps its leading zero.
std::string frequencyToText(std::span<const uint8_t, 4> b, char decimal) {
    if (frequencyIsEmpty(b)) return "";
    auto digit = [](int nibble) { return nibble <= 9 ? static_cast<char>('0' + nibble) : '?'; };
    std::string text;
    text += digit(b[3] >> 4);
    text += digit(b[3] & 0x0F);
    text += digit(b[2] >> 4);
    text += decimal;
    text += digit(b[2] & 0x0F);
    text += digit(b[1] >> 4);
    text += digit(b[1] & 0x0F);
    text += digit(b[0] >> 4);
    text += digit(b[0] & 0x0F);
    return text;
}

// Sums digits in floating point, so the result can differ slightly from the decimal text;
// textToFrequency uses the exact integer hzOf instead.
std::optional<double> parseMHz(std::string_view text, char decimal) {
    auto parts = splitMHz(text, decimal);
    if (!parts) return std::nullopt;
    double x = 0.0;
    for (char c : parts->whole) x = x * 10.0 + (c - '0');
    double scale = 0.1;
    for (char c : parts->fraction) {
        x += (c - '0') * scale;
        scale /= 10.0;
    }
    return x;
}

bool checkFrequency(std::string& text, const FrequencyContext& ctx, bool& outOfRange) {
    outOfRange = false;
    auto parsed = parseMHz(text, ctx.decimal);
    // An unreadable text returns here, before the rewrite, so it stays as typed.
    if (!parsed) return false;
    double x = *parsed;
    bool ok = true;
    // A blank text skips the band check and ends as "0.00000" with success.
    if (!trimBlanks(text).empty()) {
        // Band kinds other than 0, -1 included, use the UHF absolute limits. Example with band
        // 400..470: "600" exceeds 550 and becomes "470.00000", while "380" stays "380.00000". Both
        // fail.
        const double absMin = ctx.bandKind == 0 ? 100.0 : 327.0;
        const double absMax = ctx.bandKind == 0 ? 280.0 : 550.0;
        if (x > absMax || x < absMin) {
            x = x > absMax ? ctx.bandHigh : ctx.bandLow;
            ok = false;
        } else if (x > ctx.bandHigh || x < ctx.bandLow) {
            ok = false;
        }
        outOfRange = !ok;
    }
    text = fiveDecimals(x, ctx.decimal);
    return ok;
}

int textToFrequency(std::string_view text, const FrequencyContext& ctx, std::span<uint8_t, 4> out) {
    // Filled first, so every early return leaves an empty field.
    out[0] = out[1] = out[2] = out[3] = 0xFF;
    auto parts = splitMHz(text, ctx.decimal);
    if (!parts) return kStepUnreadable;
    int64_t hz = hzOf(*parts);
    if (hz == 0) return kStepNone;
    // Eight BCD digits of 10 Hz end at 999.99999 MHz.
    if (hz >= 1000000000) return kStepUnreadable;

    struct Step {
        int hz;
        int code;
    };
    static constexpr Step kAll[] = {
        {6250, kStep6250}, {5000, kStep5000}, {7500, kStep7500}, {2500, kStep2500}};
    int code = -1;
    // Restricted contexts try only the first two entries. The order matters: 155.025 MHz lies on
    // both the 6.25 and the 5 kHz grids and gets the 6.25 kHz code.
    for (int i = 0; i < (ctx.restrictSteps ? 2 : 4) && code < 0; ++i)
        if (hz % kAll[i].hz == 0) code = kAll[i].code;
    if (code < 0) {
        // Example: 154.4552 MHz is off every step and drops to 154455000 Hz. That is not a 6.25
        // kHz multiple, so it is coded as 5 kHz.
        hz -= hz % 5000;
        code = hz % 6250 == 0 ? kStep6250 : kStep5000;
    }
    // Drops the 1 Hz digit; the 1000 MHz check above keeps the value within eight decimal digits.
    int64_t tens = hz / 10;
    int digits[8];
    for (int i = 7; i >= 0; --i) {
        digits[i] = static_cast<int>(tens % 10);
        tens /= 10;
    }
    // digits[0] is hundreds of MHz, digits[7] tens of Hz.
    for (int byte = 0; byte < 4; ++byte)
        out[3 - byte] = static_cast<uint8_t>((digits[2 * byte] << 4) | digits[2 * byte + 1]);
    return code;
}

std::string toneToText(uint16_t word, const std::string& offText) {
    if (word == 0xFFFF) return offText;
    // Three octal digits come from bits 8..6, 5..3 and 2..0, and bit 15 gives "I": 0x2813 reads
    // "D023N".
    if (word & 0x2000) {
        std::string text = "D";
        text += static_cast<char>('0' + ((word >> 6) & 7));
        text += static_cast<char>('0' + ((word >> 3) & 7));
        text += static_cast<char>('0' + (word & 7));
        text += (word & 0x8000) ? 'I' : 'N';
        return text;
    }
    // Otherwise the word is tenths of a hertz: 885 gives "88.5".
    return tenthsText(word);
}

void normaliseToneText(std::string& text, const std::string& offText) {
    // An octal code above 777 cannot exist: characters 2..4 are capped.
    if (text.size() >= 4 && isDigit(text[1]) && isDigit(text[2]) && isDigit(text[3])) {
        int code = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        if (code > 777) text.replace(1, 3, "777");
    }
    if (text.empty() || text == offText) return;
    if (text[0] == 'D') {
        // Pads with blanks or truncates to five characters. Blanks fall below '0' and become '0',
        // so "D9" becomes "D700N".
        text.resize(5, ' ');
        for (int i = 1; i <= 3; ++i) {
            if (text[i] < '0') text[i] = '0';
            if (text[i] > '7') text[i] = '7';
        }
        if (text[4] != 'I') text[4] = 'N';
        return;
    }
    if (text[0] == 'I' || text[0] == 'N') {
        text = "67.0";
        return;
    }
    // A CTCSS entry: read as a number (either separator) in whole tenths,
    // limited to 67.0 .. 254.1 Hz.
    std::string_view rest = trimBlanks(text);
    int64_t tenths = 0;
    size_t i = 0;
    for (; i < rest.size() && isDigit(rest[i]); ++i) {
        tenths = tenths * 10 + (rest[i] - '0');
        if (tenths > 100000) tenths = 100000;
    }
    tenths *= 10;
    // Only one fraction digit counts: "88,56" gives 885, shown as "88.5". "50" clamps to 670,
    // shown as "67.0".
    if (i + 1 < rest.size() && (rest[i] == '.' || rest[i] == ',') && isDigit(rest[i + 1]))
        tenths += rest[i + 1] - '0';
    if (tenths < 670) tenths = 670;
    if (tenths > 2541) tenths = 2541;
    text = tenthsText(static_cast<int>(tenths));
}

uint16_t textToTone(std::string text, const std::string& offText) {
    normaliseToneText(text, offText);
    if (text.empty() || text == offText) return 0xFFFF;
    if (text[0] == 'D') {
        // Gives the nine-bit code, and inverted codes add bit 15: "D023I" is 0x2800 + 0x13 +
        // 0x8000 = 0xA813.
        int code = ((text[1] - '0') << 6) | ((text[2] - '0') << 3) | (text[3] - '0');
        return static_cast<uint16_t>(text[4] == 'I' ? 0xA800 + code : 0x2800 + code);
    }
    // The normalised CTCSS text is read as tenths: "88.5" gives 885.
    return static_cast<uint16_t>(std::min(digitsToInt(text), 0xFFFF));
}

std::span<const std::string_view> standardCtcssTones() {
    return kCtcss;
}
std::span<const std::string_view> standardDcsCodes() {
    return kDcs;
}

std::span<const std::string> standardToneList() {
    // Built on the first call and kept: 39 CTCSS tones, then 83 "N" and 83 "I" DCS codes, 205
    // entries in all.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> tones;
        for (auto t : kCtcss) tones.emplace_back(t);
        for (char polarity : {'N', 'I'})
            for (auto c : kDcs) tones.push_back("D" + std::string(c) + polarity);
        return tones;
    }();
    return list;
}

std::vector<ToneListEntry> toneListEntries(const std::string& offText) {
    std::vector<ToneListEntry> entries{{offText, 0xFFFF}};
    const char separator = decimalSeparator();
    for (const std::string& name : standardToneList()) {
        std::string shown = name;
        // The separator changes only the shown text; the word is computed from the '.' form.
        std::replace(shown.begin(), shown.end(), '.', separator);
        entries.push_back({shown, textToTone(name, offText)});
    }
    return entries;
}

}  // namespace dlu
