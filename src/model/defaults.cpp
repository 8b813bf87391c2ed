#include "model/defaults.h"

#include <span>
#include <string_view>

#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

namespace {

// A run of default bytes: `bytes` holds hex pairs; a single pair fills the
// whole run.
struct Run {
    int offset;
    int length;
    std::string_view bytes;
};

struct Range {
    int offset;
    int length;
    constexpr bool holds(int at) const { return at >= offset && at < offset + length; }
};

constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Number of "HH" pairs in a run's text, or -1 when the text is malformed.
constexpr int pairCount(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (i + 1 >= text.size() || hexDigit(text[i]) < 0 || hexDigit(text[i + 1]) < 0) return -1;
        ++count;
        i += 2;
        if (i < text.size()) {
            if (text[i] != ' ') return -1;
            ++i;
        }
    }
    return count;
}

constexpr bool wellFormed(const Run& run) {
    const int n = pairCount(run.bytes);
    return run.length > 0 && (n == 1 || n == run.length) && run.offset >= 0 &&
           run.offset + run.length <= kImageSize;
}

template <size_t N>
constexpr bool allWellFormed(const Run (&runs)[N]) {
    for (const Run& r : runs)
        if (!wellFormed(r)) return false;
    return true;
}

void writeRun(std::span<uint8_t> image, const Run& run) {
    const bool fill = pairCount(run.bytes) == 1;
    for (int i = 0; i < run.length; ++i) {
        const size_t at = fill ? 0 : 3 * static_cast<size_t>(i);
        image[run.offset + i] =
            static_cast<uint8_t>(hexDigit(run.bytes[at]) << 4 | hexDigit(run.bytes[at + 1]));
    }
}

void fillRange(std::span<uint8_t> image, Range range, uint8_t value) {
    for (int i = 0; i < range.length; ++i) image[range.offset + i] = value;
}

// ---------------------------------------------------------------------------
// Core defaults

// No default ever writes these; they keep what the image held.
constexpr Range kKeptRanges[] = {
    {0x02F0, 16}, {0x1544, 12}, {0x1984, 12}, {0x1AEE, 2}, {0x1DFD, 387}, {0x1F90, 32},
};

// Left to the companion fillers and to the identity.
constexpr Range kNotCoreRanges[] = {
    {0x0030, 32},   // band block
    {0x1C70, 144},  // test frequencies
    {0x1DD0, 45},   // second frequency set
    {0x1F80, 8},    // identity
};

// Of these bytes only bits 0..2 belong to the defaults; bits 3..7 are kept.
constexpr int kLowBitsOnly[] = {0x1341, 0x1343, 0x1345};

// Default bytes other than 0xFF. 0x1314, 0x1370..0x1376 and 0x14C4 have model
// rules below.
constexpr Run kCoreRuns[] = {
    {0x0000, 1, "00"},
    {0x0008, 1, "00"},
    {0x0010, 2, "00 08"},
    {0x0013, 6, "00"},
    {0x001A, 2, "00 00"},
    {0x001E, 2, "00 00"},
    {0x0053, 1, "0A"},
    {0x005D, 2, "00 1B"},
    {0x0060, 1, "18"},
    {0x006A, 4, "00"},
    {0x0080, 8, "00"},
    {0x0090, 16, "00"},
    {0x00A0, 16, "00"},
    {0x02B0, 16, "01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00"},
    {0x02C0, 6, "00"},
    {0x1303, 13, "08 01 04 00 00 00 05 00 00 00 01 00 00"},
    {0x1311, 9, "01 00 02 00 00 00 00 00 00"},
    {0x132C, 3, "00 3C 00"},
    {0x1330, 1, "00"},
    {0x1334, 1, "00"},
    {0x1336, 2, "01 00"},
    {0x1340, 1, "02"},
    {0x1342, 1, "08"},
    {0x1344, 1, "04"},
    {0x1350, 2, "00 00"},
    {0x1370, 16, "26 03 13 12 03 00 01 28 29 00 00 00 01 00 01 00"},
    {0x1380, 6, "00 01 00 01 1F 00"},
    {0x1388, 13, "03 00 03 00 D0 07 D0 07 00 2C 01 00 00"},
    {0x13A0, 10, "00 00 04 00 00 01 00 01 00 01"},
    {0x1460, 3, "00 0A 00"},
    {0x1464, 11, "00 00 00 0F 00 00 01 02 30 30 30"},
    {0x1480, 16, "0A 1E 32 00 04 01 91 0C 41 24 00 0A 00 17 08 08"},
    {0x1490, 16, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14A0, 16, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14B0, 16, "00 10 00 00 01 02 91 0C 41 24 79 17 D6 4F 00 00"},
    {0x14C1, 3, "00 00 00"},
    // 0x14C4, 2 bytes: the service parameter word of level 4
    {0x14C6, 1, "01"},
    {0x14CB, 4, "0A 00 01 01"},
    {0x14D0, 1, "FD"},
    {0x14D3, 1, "10"},
    {0x14D5, 3, "03 04 08"},
    {0x14D9, 3, "01 00 01"},
    {0x14E0, 9, "90 01 92 64 00 14 00 05 00"},
    {0x14EA, 1, "00"},
    {0x1500, 1, "00"},
    {0x1502, 11, "00 00 01 00 00 B4 00 B4 00 0A 50"},
    {0x1550, 9, "01 00 90 01 01 32 00 C8 00"},
    {0x1560, 7, "28 0C 78 00 E8 A9 00"},
    {0x1568, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1578, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1588, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1598, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15A8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15B8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15C8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15D8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15E8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x15F8, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1608, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1618, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1628, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1638, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1648, 15, "01 00 80 00 00 81 80 00 28 0C 78 00 E8 A9 00"},
    {0x1658, 16, "01 00 80 00 00 81 80 00 00 90 01 50 00 50 00 50"},
    {0x1668, 3, "00 E8 03"},
    {0x1670, 16, "00"},
    {0x1680, 5, "31 32 33 34 35"},
    {0x1980, 4, "A0 0A 00 F2"},
    {0x1990, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19A0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19B0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19C0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19D0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19E0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x19F0, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x1A00, 10, "02 01 00 01 01 00 00 00 00 00"},
    {0x1A10, 5, "31 32 33 34 35"},
    {0x1AD0, 16, "2F 03 72 03 BA 03 08 04 5D 04 B9 04 1C 05 87 05"},
    {0x1AE0, 14, "FB 05 79 06 93 07 DE 08 32 08 99 09 00 07"},
    {0x1AF0, 16, "00 01 00 01 00 01 00 01 0A 00 05 00 05 00 02 00"},
    {0x1B00, 16, "D2 00 D2 00 D2 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B10, 16, "0A 0A 0A 0A 0A 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B20, 16, "4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 00 00"},
    {0x1B30, 16, "03 03 03 03 03 03 03 03 03 03 03 03 03 00 00 00"},
    {0x1B40, 16, "A3 5E A3 5E A3 5E A3 5E 00 00 00 00 00 00 00 00"},
    {0x1B50, 16, "03 03 03 03 03 03 03 03 00 00 00 00 00 00 00 00"},
    {0x1B60, 16, "40 5E 86 A3 C0 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B70, 16, "05 05 05 05 05 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B80, 16, "86 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1B90, 16, "05 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x1BA0, 16, "94 4D 94 4D 94 4D 00 00 00 00 00 00 00 00 00 00"},
    {0x1BB0, 16, "14 14 14 14 14 14 00 00 00 00 00 00 00 00 00 00"},
    {0x1BC0, 16, "4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 4D 00 00 00"},
    {0x1BD0, 16, "03 03 03 03 03 03 03 03 03 03 03 03 03 00 00 00"},
    {0x1BE0, 16, "75 94 75 94 75 94 75 94 75 94 75 94 75 94 00 00"},
    {0x1BF0, 16, "05 05 05 05 05 05 05 05 05 05 05 05 05 05 00 00"},
    {0x1C00, 8, "00 00 05 14 05 28 0A 01"},
    {0x1C0C, 6, "00"},
    {0x1C15, 9, "00 00 0A 0A 00 01 04 01 04"},
    {0x1D08, 3, "00"},
    {0x1D0C, 2, "00 0A"},
    {0x1D10, 16, "00"},
    {0x1D20, 16, "00"},
    {0x1D30, 4, "00 A3 00 A3"},
};
static_assert(allWellFormed(kCoreRuns));

// Model rules beside the table.
// Radio types with the relative minimum volume type (type 2, "(E)") start
// with 0x1314 set.
constexpr int kMinimumVolumeTypeOffset = 0x1314;  // 0 absolute, 1 relative
// 5-tone radios (signaling option 3) start with another 0x1370..0x1376.
constexpr Run kFiveToneRun = {0x1370, 7, "03 2B 03 02 03 12 13"};
static_assert(wellFormed(kFiveToneRun));

bool untouchedByCore(int at) {
    for (const Range& r : kKeptRanges)
        if (r.holds(at)) return true;
    for (const Range& r : kNotCoreRanges)
        if (r.holds(at)) return true;
    for (int b : kLowBitsOnly)
        if (b == at) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Frequencies of the companion fillers

struct FrequencyPair {
    double rx, tx;  // MHz
};

constexpr uint32_t toHz(double mhz) {
    return static_cast<uint32_t>(mhz * 1'000'000.0 + 0.5);
}

// Four bytes of packed BCD in 10 Hz units, least significant byte first.
void putFrequency(std::span<uint8_t> image, int offset, double mhz) {
    uint32_t v = toHz(mhz) / 10;
    for (int i = 0; i < 4; ++i) {
        const uint32_t low = v % 10;
        const uint32_t high = (v / 10) % 10;
        image[offset + i] = static_cast<uint8_t>(high << 4 | low);
        v /= 100;
    }
}

struct Step {
    uint32_t hz;
    uint8_t code;
    bool onlyUnrestricted;  // tried only when the image's steps are not restricted
};

// The order in which the frequency encoder tries the channel steps.
constexpr Step kEncoderSteps[] = {
    {6250, 2, false}, {5000, 1, false}, {7500, 3, true}, {2500, 0, true}};
// The second frequency set finds its step codes with a rule of its own.
constexpr Step kTuningSteps[] = {{5000, 1, false}, {2500, 0, true}};

template <size_t N>
uint8_t stepCode(const Step (&steps)[N], double mhz, bool restricted) {
    const uint32_t hz = toHz(mhz);
    for (const Step& s : steps)
        if ((!restricted || !s.onlyUnrestricted) && hz % s.hz == 0) return s.code;
    return steps[0].code;  // unreachable: the tables below are checked at compile time
}

// UHF images, and images whose identity has no model entry, restrict the
// channel steps to 6.25 and 5 kHz.
bool stepsRestricted(const CRadioData& data) {
    const int row = data.modelEntryIndex();
    return row < 0 || modelEntry(row).bandKind != 0;
}

template <size_t Pairs, size_t Bands>
constexpr bool allMultiplesOf(const FrequencyPair (&table)[Pairs][Bands], uint32_t stepHz) {
    for (const auto& row : table)
        for (const FrequencyPair& p : row)
            if (toHz(p.rx) % stepHz != 0 || toHz(p.tx) % stepHz != 0) return false;
    return true;
}

// Test frequencies, receive / transmit; one column per band code 0..3.
constexpr FrequencyPair kTestFrequencies[6][4] = {
    //  136-174 MHz        350-400 MHz        400-470 MHz        450-520 MHz
    {{155.05, 155.10}, {370.05, 370.10}, {435.05, 435.10}, {485.05, 485.10}},
    {{136.05, 136.10}, {350.05, 350.10}, {400.05, 400.10}, {450.05, 450.10}},
    {{173.95, 173.90}, {389.95, 389.90}, {469.95, 469.90}, {519.95, 519.90}},
    {{155.00, 155.00}, {370.00, 370.00}, {435.00, 435.00}, {485.00, 485.00}},
    {{155.20, 155.20}, {370.20, 370.20}, {435.20, 435.20}, {485.20, 485.20}},
    {{155.40, 155.40}, {370.40, 370.40}, {435.40, 435.40}, {485.40, 485.40}},
};
static_assert(allMultiplesOf(kTestFrequencies, 6250));

constexpr Range kTestFrequencyRange = {0x1C70, 16 * 8};
constexpr Range kTestStepRange = {0x1CF0, 16};

// Second frequency set (the tuning frequencies). Band 1 receives on 360.055
// MHz in pair 2 and on 370.15 MHz in pair 3: the radio's factory values.
constexpr FrequencyPair kTuningFrequencies[5][4] = {
    //  136-174 MHz        350-400 MHz         400-470 MHz        450-520 MHz
    {{136.05, 136.10}, {350.05, 350.10}, {400.05, 400.10}, {450.05, 450.10}},
    {{145.55, 145.50}, {360.055, 360.50}, {417.55, 417.50}, {467.55, 467.50}},
    {{155.05, 155.10}, {370.15, 370.10}, {435.05, 435.10}, {485.05, 485.10}},
    {{164.55, 164.50}, {380.55, 380.50}, {452.55, 452.50}, {502.55, 502.50}},
    {{173.95, 173.90}, {389.95, 389.90}, {469.95, 469.90}, {519.95, 519.90}},
};
static_assert(allMultiplesOf(kTuningFrequencies, 5000));

constexpr Range kTuningRange = {0x1DD0, 45};
constexpr int kTuningStepOffset = 0x1DF8;

// Band block at 0x0030: 22 bytes chosen by band kind and by whether the
// radio type has a band block of its own (type 2), then 0xFF up to 0x004F.
struct BandBlock {
    bool vhf;
    bool ownBlock;
    std::string_view bytes;
};
constexpr int kBandBlockOffset = 0x0030;
constexpr int kBandBlockLength = 22;
constexpr BandBlock kBandBlocks[] = {
    // VHF  own block
    {true, false, "12 12 12 12 15 20 22 2E 32 0B 0B 0B 0B 11 16 1A 1E 25 18 11 09 07"},
    {true, true, "08 08 08 08 0E 11 15 17 17 07 07 07 07 0A 0F 14 16 16 18 11 09 07"},
    {false, false, "0A 0C 0D 0E 11 16 1B 1F 26 08 0A 0C 0D 0F 14 18 1B 22 11 0D 09 06"},
    {false, true, "0A 0C 0D 0E 0F 12 16 17 17 08 0A 0C 0D 0E 11 12 14 14 11 0D 09 06"},
};
static_assert([] {
    for (const BandBlock& b : kBandBlocks)
        if (!wellFormed({kBandBlockOffset, kBandBlockLength, b.bytes})) return false;
    return true;
}());
constexpr Range kBandBlockTail = {0x0046, 10};

}  // namespace

void applyClearedImage(CRadioData& data) {
    auto fill = [&](int from, int to, uint8_t v) {
        for (int i = from; i <= to; ++i) data.writeByte(i, v);
    };
    fill(0x0080, 0x0087, 0x00);
    fill(0x0088, 0x008F, 0xFF);
    fill(0x0090, 0x00AF, 0x00);
    fill(0x00B0, 0x02AF, 0xFF);
    for (int z = 0; z < 8; ++z) {
        data.writeByte(0x02B0 + 2 * z, 0x01);
        data.writeByte(0x02B1 + 2 * z, 0x00);
    }
    for (int r = 0; r < 128; ++r) {
        int at = 0x0300 + 32 * r;
        fill(at, at + 31, 0xFF);
        data.writeByte(at + 16, 0xC5);
        data.writeByte(at + 17, 0x00);
        data.writeByte(at + 18, 0x82);
        data.writeByte(at + 20, 0x00);
    }
    data.writeByte(0x130A, 0);
    data.writeByte(0x130B, 0);
    data.writeByte(0x1386, 0xFF);
    data.writeByte(0x1387, 0xFF);
    data.writeByte(0x1C00, 0);
    data.writeByte(0x1C01, 0);
    fill(0x1D10, 0x1D2F, 0x00);
}

void applyCoreDefaults(CRadioData& data) {
    std::span<uint8_t> image = data.mutableBytes();
    for (int at = 0; at < kImageSize; ++at)
        if (!untouchedByCore(at)) image[at] = 0xFF;
    for (int at : kLowBitsOnly) image[at] &= 0xF8;
    applyClearedImage(data);
    for (const Run& run : kCoreRuns) writeRun(image, run);

    image[kMinimumVolumeTypeOffset] = data.capabilities().relativeMinimumVolume ? 0x01 : 0x00;
    if (data.signalingOption() == kSignalingFiveTone) writeRun(image, kFiveToneRun);
    const uint16_t word = kServiceParameterWords[4];
    image[kServiceParameterOffset] = static_cast<uint8_t>(word & 0xFF);
    image[kServiceParameterOffset + 1] = static_cast<uint8_t>(word >> 8);

    // A new image has neither password, and bit 7 is never set.
    writeField(image, kNoReadPasswordField, 1);
    writeField(image, kNoOverwritePasswordField, 1);
    writeField(image, kIdentitySpareBitField, 0);
    data.writeModelConstants();
}

void fillTestFrequencies(CRadioData& data) {
    std::span<uint8_t> image = data.mutableBytes();
    fillRange(image, kTestFrequencyRange, 0xFF);
    fillRange(image, kTestStepRange, 0xFF);
    const int band = data.bandCode();
    const int column = band >= 1 && band <= 3 ? band : 0;
    const bool restricted = stepsRestricted(data);
    for (int i = 0; i < 6; ++i) {
        const FrequencyPair& p = kTestFrequencies[i][column];
        putFrequency(image, kTestFrequencyRange.offset + 8 * i, p.rx);
        putFrequency(image, kTestFrequencyRange.offset + 8 * i + 4, p.tx);
        image[kTestStepRange.offset + i] =
            static_cast<uint8_t>(stepCode(kEncoderSteps, p.rx, restricted) << 4 |
                                 stepCode(kEncoderSteps, p.tx, restricted));
    }
}

void fillTuningFrequencies(CRadioData& data) {
    std::span<uint8_t> image = data.mutableBytes();
    const int band = data.bandCode();
    if (band < 0 || band > 3) {
        fillRange(image, kTuningRange, 0xFF);
        return;
    }
    const bool restricted = stepsRestricted(data);
    for (int i = 0; i < 5; ++i) {
        const FrequencyPair& p = kTuningFrequencies[i][band];
        putFrequency(image, kTuningRange.offset + 8 * i, p.rx);
        putFrequency(image, kTuningRange.offset + 8 * i + 4, p.tx);
        image[kTuningStepOffset + i] =
            static_cast<uint8_t>(stepCode(kTuningSteps, p.rx, restricted) << 4 |
                                 stepCode(kTuningSteps, p.tx, restricted));
    }
}

void fillBandBlock(CRadioData& data) {
    std::span<uint8_t> image = data.mutableBytes();
    // Decided by the band kind itself rather than by its display text, so a
    // language that names both kinds alike cannot turn a UHF radio into VHF.
    const bool vhf = data.bandKind() == 0;
    const bool own = data.capabilities().ownBandBlock;
    for (const BandBlock& b : kBandBlocks)
        if (b.vhf == vhf && b.ownBlock == own)
            writeRun(image, {kBandBlockOffset, kBandBlockLength, b.bytes});
    fillRange(image, kBandBlockTail, 0xFF);
}

void applyCompanionFillers(CRadioData& data) {
    fillTestFrequencies(data);
    fillTuningFrequencies(data);
    fillBandBlock(data);
}

}  // namespace dlu
