/*
 * Checks the image that newImage and the companion fillers write for each radio variant against a
 * byte-for-byte expected image built here. Every test starts from an image filled with kMarker, so
 * any byte the defaults leave alone stays visible. Expected images are assembled in layers: the
 * core dump, the cleared channel memory, the kept spans, the per-band companion ranges and the
 * identity at 0x1F80. Later layers overwrite earlier ones. Mode 1 of newImage is compared with all
 * these layers, mode 0 only with the cleared channels, companions and identity. Unknown
 * identities, reads of unknown identities and the service parameter words have their own tests.
 */
#include "model/defaults.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/model_catalogue.h"
#include "model/radio_data.h"

using namespace dlu;

namespace {

// What the image held before; bytes that no default writes must keep it.
constexpr uint8_t kMarker = 0xA5;

// The factory image of an LM-4402V as a memory dump. Rows not listed are all
// 0xFF; channel records (0x0300..0x12FF) are checked on their own. "--" marks
// bytes that keep the previous image or depend on the variant.
struct DumpRow {
    // The offset of the row's first byte.
    int offset;
    // Space-separated two-digit hex bytes, as putHex consumes them.
    std::string_view bytes;
};
// These rows are written over an all-0xFF image, so any row not listed stays 0xFF. Bytes marked
// "--" are skipped and filled by later steps of the test.
constexpr DumpRow kCoreDump[] = {
    {0x0000, "00 FF FF FF FF FF FF FF 00 FF FF FF FF FF FF FF"},
    {0x0010, "00 08 FF 00 00 00 00 00 00 FF 00 00 FF FF 00 00"},
    {0x0050, "FF FF FF 0A FF FF FF FF FF FF FF FF FF 00 1B FF"},
    {0x0060, "18 FF FF FF FF FF FF FF FF FF 00 00 00 00 FF FF"},
    {0x0080, "00 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF"},
    {0x0090, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x00A0, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x02B0, "01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00"},
    {0x02C0, "00 00 00 00 00 00 FF FF FF FF FF FF FF FF FF FF"},
    {0x1300, "FF FF FF 08 01 04 00 00 00 05 00 00 00 01 00 00"},
    {0x1310, "FF 01 00 02 00 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x1320, "FF FF FF FF FF FF FF FF FF FF FF FF 00 3C 00 FF"},
    {0x1330, "00 FF FF FF 00 FF 01 00 FF FF FF FF FF FF FF FF"},
    {0x1340, "02 -- 08 -- 04 -- FF FF FF FF FF FF FF FF FF FF"},
    {0x1350, "00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    {0x1370, "26 03 13 12 03 00 01 28 29 00 00 00 01 00 01 00"},
    {0x1380, "00 01 00 01 1F 00 FF FF 03 00 03 00 D0 07 D0 07"},
    {0x1390, "00 2C 01 00 00 FF FF FF FF FF FF FF FF FF FF FF"},
    {0x13A0, "00 00 04 00 00 01 00 01 00 01 FF FF FF FF FF FF"},
    {0x1460, "00 0A 00 FF 00 00 00 0F 00 00 01 02 30 30 30 FF"},
    {0x1480, "0A 1E 32 00 04 01 91 0C 41 24 00 0A 00 17 08 08"},
    {0x1490, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14A0, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14B0, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14C0, "FF 00 00 00 -- -- 01 FF FF FF FF 0A 00 01 01 FF"},
    {0x14D0, "FD FF FF 10 FF 03 04 08 FF 01 00 01 FF FF FF FF"},
    {0x14E0, "90 01 92 64 00 14 00 05 00 FF 00 FF FF FF FF FF"},
    {0x1500, "00 FF 00 00 01 00 00 B4 00 B4 00 0A 50 FF FF FF"},
    {0x1540, "FF FF FF FF -- -- -- -- -- -- -- -- -- -- -- --"},
    {0x1550, "01 00 90 01 01 32 00 C8 00 FF FF FF FF FF FF FF"},
    {0x1560, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1570, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1580, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1590, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15A0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15B0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15C0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15D0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15E0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x15F0, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1600, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1610, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1620, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1630, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1640, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1650, "28 0C 78 00 E8 A9 00 FF 01 00 80 00 00 81 80 00"},
    {0x1660, "00 90 01 50 00 50 00 50 00 E8 03 FF FF FF FF FF"},
    {0x1670, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1680, "31 32 33 34 35 FF FF FF FF FF FF FF FF FF FF FF"},
    {0x1980, "A0 0A 00 F2 -- -- -- -- -- -- -- -- -- -- -- --"},
    {0x1990, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19A0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19B0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19C0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19D0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19E0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x19F0, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x1A00, "02 01 00 01 01 00 00 00 00 00 FF FF FF FF FF FF"},
    {0x1A10, "31 32 33 34 35 FF FF FF FF FF FF FF FF FF FF FF"},
    {0x1AD0, "2F 03 72 03 BA 03 08 04 5D 04 B9 04 1C 05 87 05"},
    {0x1AE0, "FB 05 79 06 93 07 DE 08 32 08 99 09 00 07 -- --"},
    {0x1AF0, "00 01 00 01 00 01 00 01 0A 00 05 00 05 00 02 00"},
    {0x1B00, "D2 00 D2 00 D2 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B10, "0A 0A 0A 0A 0A 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B20, "4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 00 00"},
    {0x1B30, "03 03 03 03 03 03 03 03 03 03 03 03 03 00 00 00"},
    {0x1B40, "A3 5E A3 5E A3 5E A3 5E 00 00 00 00 00 00 00 00"},
    {0x1B50, "03 03 03 03 03 03 03 03 00 00 00 00 00 00 00 00"},
    {0x1B60, "40 5E 86 A3 C0 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B70, "05 05 05 05 05 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B80, "86 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B90, "05 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1BA0, "94 4D 94 4D 94 4D 00 00 00 00 00 00 00 00 00 00"},
    {0x1BB0, "14 14 14 14 14 14 00 00 00 00 00 00 00 00 00 00"},
    {0x1BC0, "4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 00 00"},
    {0x1BD0, "03 03 03 03 03 03 03 03 03 03 03 03 03 00 00 00"},
    {0x1BE0, "75 94 75 94 75 94 75 94 75 94 75 94 75 94 00 00"},
    {0x1BF0, "05 05 05 05 05 05 05 05 05 05 05 05 05 05 00 00"},
    {0x1C00, "00 00 05 14 05 28 0A 01 FF FF FF FF 00 00 00 00"},
    {0x1C10, "00 00 FF FF FF 00 00 0A 0A 00 01 04 01 04 FF FF"},
    {0x1D00, "FF FF FF FF FF FF FF FF 00 00 00 FF 00 0A FF FF"},
    {0x1D10, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1D20, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1D30, "00 A3 00 A3 FF FF FF FF FF FF FF FF FF FF FF FF"},
};

// A run of bytes that the expected image resets to kMarker.
struct Span {
    int offset, length;
};
// Never written by any default.
constexpr Span kKept[] = {{0x02F0, 16}, {0x1544, 12},  {0x1984, 12},
                          {0x1AEE, 2},  {0x1DFD, 387}, {0x1F90, 32}};

// Each byte takes three characters, two hex digits and a space. The i + 1 bound lets the last pair
// go without a trailing space. A "--" pair still advances the offset, so "C5 00 82 -- 00" writes
// relative offsets 0, 1, 2 and 4.
void putHex(Image& image, int offset, std::string_view hex) {
    for (size_t i = 0; i + 1 < hex.size(); i += 3, ++offset) {
        if (hex.substr(i, 2) == "--") continue;
        image[offset] = static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
}

// No bounds check: callers keep from + length inside the image.
void fill(Image& image, int from, int length, uint8_t value) {
    for (int i = 0; i < length; ++i) image[from + i] = value;
}

// "155.05" as stored: eight BCD digits in 10 Hz units, least significant
// byte first.
void putFrequency(Image& image, int offset, std::string_view mhz) {
    // Every frequency given here has a '.' and at most three digits before it.
    const size_t dot = mhz.find('.');
    // Pads the integer part to three digits, so "155.05" becomes "15505" and is then resized to
    // "15505000".
    std::string digits(3 - dot, '0');
    digits += mhz.substr(0, dot);
    digits += mhz.substr(dot + 1);
    digits.resize(8, '0');
    // Pairs are taken from the end of the digit string. For "15505000" the pairs at 6, 4, 2 and 0
    // give the bytes 00 50 50 15.
    for (int i = 0; i < 4; ++i) {
        const int pos = 6 - 2 * i;
        image[offset + i] =
            static_cast<uint8_t>((digits[pos] - '0') << 4 | (digits[pos + 1] - '0'));
    }
}

// The receive and transmit frequency of one pair, each written as an eight-byte record half.
struct Pair {
    std::string_view rx, tx;
};
// clang-format off
// Test frequencies: one row per pair, one column per band code 0..3.
constexpr Pair kTestFrequencies[6][4] = {
    //  136-174 MHz             350-400 MHz             400-470 MHz             450-520 MHz
    {{"155.05", "155.10"}, {"370.05", "370.10"}, {"435.05", "435.10"}, {"485.05", "485.10"}},
    {{"136.05", "136.10"}, {"350.05", "350.10"}, {"400.05", "400.10"}, {"450.05", "450.10"}},
    {{"173.95", "173.90"}, {"389.95", "389.90"}, {"469.95", "469.90"}, {"519.95", "519.90"}},
    {{"155.00", "155.00"}, {"370.00", "370.00"}, {"435.00", "435.00"}, {"485.00", "485.00"}},
    {{"155.20", "155.20"}, {"370.20", "370.20"}, {"435.20", "435.20"}, {"485.20", "485.20"}},
    {{"155.40", "155.40"}, {"370.40", "370.40"}, {"435.40", "435.40"}, {"485.40", "485.40"}},
};
// Second frequency set, laid out the same way.
constexpr Pair kTuningFrequencies[5][4] = {
    {{"136.05", "136.10"}, {"350.05", "350.10"},  {"400.05", "400.10"}, {"450.05", "450.10"}},
    {{"145.55", "145.50"}, {"360.055", "360.50"}, {"417.55", "417.50"}, {"467.55", "467.50"}},
    {{"155.05", "155.10"}, {"370.15", "370.10"},  {"435.05", "435.10"}, {"485.05", "485.10"}},
    {{"164.55", "164.50"}, {"380.55", "380.50"},  {"452.55", "452.50"}, {"502.55", "502.50"}},
    {{"173.95", "173.90"}, {"389.95", "389.90"},  {"469.95", "469.90"}, {"519.95", "519.90"}},
};

// One of these 22-byte blocks is written at 0x0030 to 0x0045 by expectCompanions. Each variant
// names its block in kVariants.
constexpr std::string_view kVhfBlock      = "12 12 12 12 15 20 22 2E 32 0B 0B 0B 0B 11 16 1A 1E 25 18 11 09 07";
constexpr std::string_view kVhfTypeEBlock = "08 08 08 08 0E 11 15 17 17 07 07 07 07 0A 0F 14 16 16 18 11 09 07";
constexpr std::string_view kUhfBlock      = "0A 0C 0D 0E 11 16 1B 1F 26 08 0A 0C 0D 0F 14 18 1B 22 11 0D 09 06";
constexpr std::string_view kUhfTypeEBlock = "0A 0C 0D 0E 0F 12 16 17 17 08 0A 0C 0D 0E 11 12 14 14 11 0D 09 06";
// clang-format on

// The three companion ranges as the fillers leave them.
void expectCompanions(Image& e, int band, std::string_view bandBlock) {
    // The test range covers six pairs of 8 bytes from 0x1C70, then six step bytes at 0x1CF0. The
    // rest of the 0x90 bytes stay 0xFF.
    fill(e, 0x1C70, 0x90, 0xFF);
    // Band codes 1..3 use their own column; code 0 and any code outside 1..3 use column 0.
    const int testColumn = band >= 1 && band <= 3 ? band : 0;
    for (int i = 0; i < 6; ++i) {
        putFrequency(e, 0x1C70 + 8 * i, kTestFrequencies[i][testColumn].rx);
        putFrequency(e, 0x1C74 + 8 * i, kTestFrequencies[i][testColumn].tx);
        e[0x1CF0 + i] = 0x22;  // 6.25 kHz both ways
    }
    // These 45 bytes reach 0x1DFC: five pairs, then five step bytes at 0x1DF8. The next byte
    // begins a kept span.
    fill(e, 0x1DD0, 45, 0xFF);
    // A band code above 3 gets no tuning frequencies, so the range stays all 0xFF.
    if (band >= 0 && band <= 3) {
        for (int i = 0; i < 5; ++i) {
            putFrequency(e, 0x1DD0 + 8 * i, kTuningFrequencies[i][band].rx);
            putFrequency(e, 0x1DD4 + 8 * i, kTuningFrequencies[i][band].tx);
            e[0x1DF8 + i] = 0x11;  // 5 kHz both ways
        }
    }
    putHex(e, 0x0030, bandBlock);
    // Closes the band block range through 0x004F.
    fill(e, 0x0046, 10, 0xFF);
}

// This is the state that both modes share.
void expectClearedImage(Image& e) {
    fill(e, 0x0080, 8, 0x00);
    fill(e, 0x0088, 8, 0xFF);
    fill(e, 0x0090, 0x20, 0x00);
    fill(e, 0x00B0, 0x200, 0xFF);
    putHex(e, 0x02B0, "01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00");
    // The 128 records of 32 bytes span 0x0300 to 0x12FF. Each record is all 0xFF except five bytes
    // at +0x10. Because the record was filled first, the skipped fourth byte stays 0xFF.
    for (int r = 0; r < 128; ++r) {
        fill(e, 0x0300 + 32 * r, 32, 0xFF);
        putHex(e, 0x0310 + 32 * r, "C5 00 82 -- 00");
    }
    fill(e, 0x130A, 2, 0x00);
    fill(e, 0x1386, 2, 0xFF);
    fill(e, 0x1C00, 2, 0x00);
    fill(e, 0x1D10, 0x20, 0x00);
}

// Reports the first few differing offsets.
void expectImage(const CRadioData& d, const Image& want, const std::string& what) {
    int shown = 0;
    // Stops after eight mismatches, so one wrong range does not flood the output.
    for (int at = 0; at < kImageSize && shown < 8; ++at) {
        if (d.readByte(at) == want[at]) continue;
        char line[80];
        std::snprintf(line, sizeof line, "0x%04X: got %02X, want %02X", at, d.readByte(at),
                      want[at]);
        ADD_FAILURE() << what << " " << line;
        ++shown;
    }
}

// Every byte starts as kMarker, so any byte no default writes still shows kMarker.
Image markerImage() {
    Image image;
    image.fill(kMarker);
    return image;
}

// Takes the first five characters of code, so code needs at least five. The high nibble of b5 is
// read as the band code by the tests below.
constexpr Identity id(const char* code, uint8_t b5, uint8_t b6, uint8_t b7) {
    return {uint8_t(code[0]),
            uint8_t(code[1]),
            uint8_t(code[2]),
            uint8_t(code[3]),
            uint8_t(code[4]),
            b5,
            b6,
            b7};
}

struct Variant {
    const char* name;
    Identity identity;
    // The block expectCompanions writes at 0x0030 for this variant.
    std::string_view bandBlock;
    uint8_t typeEFlag;    // 0x1314
    bool fiveTone;        // 0x1370..0x1376
    uint8_t flags;        // 0x1F86 after the defaults
    uint8_t power, last;  // 0x1F89/0x1F8A and 0x1F8F
};

const Variant kVariants[] = {
    {"LM-4402V K", id("M4402", 0x00, 0x30, 'V'), kVhfBlock, 0, false, 0x30, 26, 133},
    {"LM-4402 E", id("M4402", 0x02, 0x30, ' '), kVhfTypeEBlock, 1, false, 0x30, 26, 133},
    {"LM-4402H M4", id("M4402", 0x07, 0x70, ' '), kVhfBlock, 0, false, 0x70, 16, 128},
    {"LM-5502 E", id("M5502", 0x22, 0x30, ' '), kUhfTypeEBlock, 1, false, 0x30, 26, 133},
    {"LM-5502H M4", id("M5502", 0x27, 0x70, ' '), kUhfBlock, 0, false, 0x70, 16, 85},
    {"LM-5502U K", id("M5502", 0x30, 0x30, 'U'), kUhfBlock, 0, false, 0x30, 26, 133},
    // Bit 7 set and both no-password flags clear on the way in; 5-tone.
    {"LM-5502 M 5-tone", id("M5502", 0x31, 0x83, ' '), kUhfBlock, 0, true, 0x33, 26, 133},
    {"LM-5502H M MDC", id("M5502", 0x31, 0x42, ' '), kUhfBlock, 0, false, 0x72, 16, 85},
    {"LM-5502H K band 2", id("M5502", 0x26, 0x40, ' '), kUhfBlock, 0, false, 0x70, 16, 85},
};

}  // namespace

// The layers are applied in this order because later writes win. The kept spans must follow the
// core dump, because the dump starts from 0xFF, not from the marker.
TEST(NewImageDefaults, FullDefaultsOfEachVariant) {
    for (const Variant& v : kVariants) {
        CRadioData d;
        d.loadImage(markerImage());
        ASSERT_TRUE(d.newImage(v.identity, 1, false)) << v.name;

        Image e;
        e.fill(0xFF);
        for (const DumpRow& row : kCoreDump) putHex(e, row.offset, row.bytes);
        expectClearedImage(e);
        for (const Span& s : kKept) fill(e, s.offset, s.length, kMarker);
        // The full defaults change only the low three bits of these bytes: 0xA5 & 0xF8 gives 0xA0.
        for (int at : {0x1341, 0x1343, 0x1345}) e[at] = kMarker & 0xF8;
        e[0x14C4] = 0x44;  // the service parameter at level 4: word 0x5A44
        e[0x14C5] = 0x5A;
        e[0x1314] = v.typeEFlag;
        if (v.fiveTone) putHex(e, 0x1370, "03 2B 03 02 03 12 13");
        // The high nibble of identity byte 5 picks the band: 0x22 gives band 2 and 0x30 gives band
        // 3.
        expectCompanions(e, v.identity[5] >> 4, v.bandBlock);
        // The identity fills 0x1F80 to 0x1F87, then 0x1F86 is replaced by the variant's flags.
        std::copy(v.identity.begin(), v.identity.end(), e.begin() + 0x1F80);
        e[0x1F86] = v.flags;
        // The skipped offsets 0x1F89, 0x1F8A and 0x1F8F are set from the variant on the next two
        // lines.
        putHex(e, 0x1F88, "FF -- -- 57 52 C5 FF --");
        e[0x1F89] = e[0x1F8A] = v.power;
        e[0x1F8F] = v.last;

        expectImage(d, e, v.name);
    }
}

// Starts from the marker, not 0xFF, because mode 0 writes no core dump.
TEST(NewImageDefaults, ClearedImageOfEachVariant) {
    for (const Variant& v : kVariants) {
        CRadioData d;
        d.loadImage(markerImage());
        ASSERT_TRUE(d.newImage(v.identity, 0, false)) << v.name;

        // Only the channel memory, the companion ranges and the identity move.
        Image e = markerImage();
        expectClearedImage(e);
        expectCompanions(e, v.identity[5] >> 4, v.bandBlock);
        std::copy(v.identity.begin(), v.identity.end(), e.begin() + 0x1F80);
        expectImage(d, e, std::string(v.name) + " mode 0");
    }
}

// A refused identity returns false and leaves every byte untouched. With the fallback flag set,
// the image equals the one built for the M4402 'V' identity.
TEST(NewImageDefaults, UnknownIdentity) {
    CRadioData fallback;
    fallback.loadImage(markerImage());
    ASSERT_TRUE(fallback.newImage(id("M4402", 0x00, 0x30, 'V'), 1, false));

    const Identity unknown = id("M9999", 0x00, 0x30, 'V');
    CRadioData d;
    d.loadImage(markerImage());
    EXPECT_FALSE(d.newImage(unknown, 1, false));
    expectImage(d, markerImage(), "refused identity");

    EXPECT_TRUE(d.newImage(unknown, 1, true));
    expectImage(d, fallback.image(), "fallback identity");

    CRadioData startUp;
    startUp.loadImage(markerImage());
    // Only the resulting image is compared; the return value is not checked.
    startUp.newImage(kFallbackIdentity, 1, true);
    expectImage(startUp, fallback.image(), "start-up identity");
}

// Band codes that no model entry carries reach the fillers only through an
// image from a data file.
TEST(NewImageDefaults, FillersForBandsOutsideTheModelList) {
    // Each case gives the M5502 code with a band and type byte that no variant uses.
    struct Case {
        const char* name;
        uint8_t bandAndType;
        std::string_view bandBlock;
    } cases[] = {
        {"band 1, type 2", 0x12, kUhfTypeEBlock},
        {"band 5, type 0", 0x50, kUhfBlock},  // not in the band table: UHF, band 0 test set
        {"band 15, type 2", 0xF2, kUhfTypeEBlock},
    };
    // applyCompanionFillers takes the band from the identity bytes at 0x1F80 of the loaded image,
    // so the identity is copied in before loading.
    for (const Case& c : cases) {
        Image start = markerImage();
        const Identity ident = id("M5502", c.bandAndType, 0x30, ' ');
        std::copy(ident.begin(), ident.end(), start.begin() + 0x1F80);
        CRadioData d;
        d.loadImage(start);
        applyCompanionFillers(d);

        Image e = start;
        expectCompanions(e, c.bandAndType >> 4, c.bandBlock);
        expectImage(d, e, c.name);
    }
}

// The identity falls back and the core defaults are written. The companion range bytes checked
// here keep the marker.
TEST(NewImageDefaults, ReadOfAnUnknownIdentityGetsCoreDefaultsOnly) {
    CRadioData d;
    d.loadImage(markerImage());
    const Image received = markerImage();
    d.loadAfterRead(received, id("M9999", 0x00, 0x30, 'V'));

    EXPECT_EQ(d.identity(), kFallbackIdentity);
    EXPECT_EQ(d.readByte(0x1680), 0x31);  // core defaults arrived
    EXPECT_EQ(d.readByte(0x1F8F), 133);
    // The first and last offsets of the band block, test and tuning ranges.
    for (int at : {0x0030, 0x004F, 0x1C70, 0x1CFF, 0x1DD0, 0x1DFC})
        EXPECT_EQ(d.readByte(at), kMarker) << std::hex << at;  // no filler ran
}

// Each pair of the five levels is compared once.
TEST(NewImageDefaults, ServiceParameterWordsAreDistinct) {
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(kServiceParameterWords[i], kServiceParameterWords[j]);
    // Fixed for good: saved images and written radios hold them.
    const uint16_t fixed[5] = {0x5A00, 0x5A11, 0x5A22, 0x5A33, 0x5A44};
    for (int level = 0; level < 5; ++level) EXPECT_EQ(kServiceParameterWords[level], fixed[level]) << level;
}
