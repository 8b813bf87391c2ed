/*
 * Exercises the frequency and tone codecs. Stored four-byte frequencies are turned into text and
 * back, typed megahertz values are parsed, and those values are checked against a band context and
 * rewritten. Tone text is normalised and packed into a 16-bit word. Each test is table-driven:
 * every case runs through the codec and the input text is reported on failure. The shared contexts
 * kVhf and kUhf feed the frequency tests, while the step-restriction test builds whole images
 * through CRadioData to show a model entry choosing the context.
 */
#include "model/codecs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/model_catalogue.h"
#include "model/radio_data.h"

using namespace dlu;

namespace {
using Bytes = std::array<uint8_t, 4>;

// The VHF context uses '.' as separator with band edges 136 and 174 MHz; the band-check cases
// clamp to these edges.
const FrequencyContext kVhf{'.', 0, 136.0, 174.0, false};
const FrequencyContext kUhf{'.', 1, 400.0, 470.0, true};

// The context is taken by value, so the shared constants keep their '.' separator.
FrequencyContext withComma(FrequencyContext ctx) {
    ctx.decimal = ',';
    return ctx;
}
}  // namespace

// Bytes are read last to first, so 00 50 44 15 gives the digits 15445000, shown as 154.45000. An
// all-zero or all-0xFF frequency shows as empty text, yet frequencyIsValid still accepts all-0xFF.
// A nibble above 9 shows as '?' and fails validation.
TEST(FrequencyCodec, StoredToText) {
    struct Case {
        Bytes bytes;
        char decimal;
        std::string text;
    } cases[] = {
        {{0x00, 0x50, 0x44, 0x15}, '.', "154.45000"},
        {{0x00, 0x50, 0x44, 0x15}, ',', "154,45000"},
        {{0x50, 0x62, 0x25, 0x46}, '.', "462.56250"},
        {{0x00, 0x00, 0x00, 0x00}, '.', ""},
        {{0xFF, 0xFF, 0xFF, 0xFF}, ',', ""},
        {{0x00, 0x5A, 0x44, 0x15}, '.', "154.45?00"},  // not BCD: never read past the nibble
    };
    // The decimal argument changes only the separator character in the result.
    for (const Case& c : cases) EXPECT_EQ(frequencyToText(c.bytes, c.decimal), c.text);
    EXPECT_FALSE(frequencyIsValid(Bytes{0x00, 0x5A, 0x44, 0x15}));
    EXPECT_TRUE(frequencyIsValid(Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Surrounding spaces are ignored and blank text reads as 0. A sign, an exponent, inner spaces or a
// unit suffix make the text unreadable, and so does a comma when the separator is '.'.
TEST(FrequencyCodec, ParseMHz) {
    struct Case {
        const char* text;
        char decimal;
        bool readable;
        double value;
    } cases[] = {
        {"154.45", '.', true, 154.45},    {"154,45", ',', true, 154.45},
        {"154.45", ',', true, 154.45},  // "." is always accepted
        {"154,45", '.', false, 0},      // "," only when it is the separator
        {"  154.45 ", '.', true, 154.45}, {"154", '.', true, 154.0},
        {".5", '.', true, 0.5},           {"", '.', true, 0.0},
        {"   ", '.', true, 0.0},          {"154.4.5", '.', false, 0},
        {"154.,5", ',', false, 0},        {"-154", '.', false, 0},
        {"1e2", '.', false, 0},           {"15 4", '.', false, 0},
        {"154MHz", '.', false, 0},
    };
    for (const Case& c : cases) {
        auto x = parseMHz(c.text, c.decimal);
        // ASSERT ends the test at the first case whose readability differs, so no value is
        // compared for a wrongly parsed case.
        ASSERT_EQ(x.has_value(), c.readable) << c.text;
        if (x) {
            EXPECT_NEAR(*x, c.value, 1e-9) << c.text;
        }
    }
}

// A true result means the value lies inside the band. For VHF, values above 280 clamp to 174 and
// values below 100 clamp to 136, while values in between keep their number but are flagged. Either
// way the text is rewritten with five decimals. A context with band -1 and zero edges flags 450
// but leaves it as typed.
TEST(FrequencyCodec, BandCheckRewritesTheText) {
    struct Case {
        FrequencyContext ctx;
        const char* text;
        bool ok;
        bool outOfRange;
        const char* rewritten;
    } cases[] = {
        {kVhf, "154.45", true, false, "154.45000"},
        {withComma(kVhf), "154,45", true, false, "154,45000"},
        {kVhf, "600", false, true, "174.00000"},  // beyond 280: the band's high edge
        {kVhf, "50", false, true, "136.00000"},   // below 100: the low edge
        {kVhf, "180", false, true, "180.00000"},  // outside the band keeps its value
        {kVhf, "280", false, true, "280.00000"},
        {kVhf, "", true, false, "0.00000"},
        {kUhf, "462.5625", true, false, "462.56250"},
        {kUhf, "600", false, true, "470.00000"},
        {kUhf, "300", false, true, "400.00000"},
        {kUhf, "327", false, true, "327.00000"},
        {kUhf, "154.45", false, true, "400.00000"},
        {FrequencyContext{'.', -1, 0.0, 0.0, true}, "450", false, true, "450.00000"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The flag starts as the opposite of the expected value, which proves that checkFrequency
        // writes it.
        bool outOfRange = !c.outOfRange;
        EXPECT_EQ(checkFrequency(text, c.ctx, outOfRange), c.ok) << c.text;
        EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
        EXPECT_EQ(text, c.rewritten);
    }
    // Unreadable text fails, clears the out-of-range flag and leaves the text untouched.
    std::string junk = "15x";
    bool outOfRange = true;
    EXPECT_FALSE(checkFrequency(junk, kVhf, outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(junk, "15x");
}

// The returned code names the step the value fits, and the bytes follow the storage order of
// StoredToText. For example, "154.455" gives 00 55 44 15 with kStep5000. Zero or blank text gives
// kStepNone, and text of 1000 or more gives kStepUnreadable; both write all-0xFF. Values are
// rounded to 1 Hz first, so 154.4549999999 is stored as 154.45500.
TEST(FrequencyCodec, EncodeWithStepCodes) {
    struct Case {
        FrequencyContext ctx;
        const char* text;
        int step;
        Bytes bytes;
    } cases[] = {
        {kVhf, "154.455", kStep5000, {0x00, 0x55, 0x44, 0x15}},
        {kVhf, "154.45", kStep6250, {0x00, 0x50, 0x44, 0x15}},
        {withComma(kVhf), "154,45", kStep6250, {0x00, 0x50, 0x44, 0x15}},
        {kUhf, "462.5625", kStep6250, {0x50, 0x62, 0x25, 0x46}},
        {kVhf, "136.0275", kStep7500, {0x50, 0x27, 0x60, 0x13}},
        {kVhf, "136.0075", kStep2500, {0x50, 0x07, 0x60, 0x13}},
        // Without the VHF steps these fall to the 5 kHz step below.
        {kUhf, "136.0275", kStep6250, {0x00, 0x25, 0x60, 0x13}},
        {kUhf, "154.4575", kStep5000, {0x00, 0x55, 0x44, 0x15}},
        {kUhf, "450.0015", kStep6250, {0x00, 0x00, 0x00, 0x45}},
        {kVhf, "154.4549999999", kStep5000, {0x00, 0x55, 0x44, 0x15}},  // rounds at 1 Hz
        {kVhf, "999.99", kStep5000, {0x00, 0x90, 0x99, 0x99}},
        {kVhf, "", kStepNone, {0xFF, 0xFF, 0xFF, 0xFF}},
        {kVhf, "0", kStepNone, {0xFF, 0xFF, 0xFF, 0xFF}},
        {kVhf, "0.0000001", kStepNone, {0xFF, 0xFF, 0xFF, 0xFF}},
        {kVhf, "1000", kStepUnreadable, {0xFF, 0xFF, 0xFF, 0xFF}},  // would need nine digits
        {kVhf, "99999999999999999999", kStepUnreadable, {0xFF, 0xFF, 0xFF, 0xFF}},
        {kVhf, "15a", kStepUnreadable, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // Non-0xFF starting bytes prove that every case writes all four bytes, including the
        // failing ones.
        Bytes out{1, 2, 3, 4};
        EXPECT_EQ(textToFrequency(c.text, c.ctx, out), c.step) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
    }
}

// Model entry 2 clears the restriction and entry 10 sets it. Overwriting the first identity byte
// at 0x1F80 leaves no matching entry, and the restriction stays set.
TEST(FrequencyCodec, StepRestrictionFollowsTheModelEntry) {
    CRadioData d;
    d.newImage(modelEntry(2).identity(), 0, false);  // VHF
    EXPECT_FALSE(stepRestriction(d));
    EXPECT_EQ(frequencyContext(d, ',').decimal, ',');
    EXPECT_EQ(frequencyContext(d, '.').bandHigh, 174.0);
    d.newImage(modelEntry(10).identity(), 0, false);  // UHF
    EXPECT_TRUE(stepRestriction(d));
    d.writeByte(0x1F80, 'X');  // no model entry
    EXPECT_TRUE(stepRestriction(d));
}

TEST(ToneCodec, Normalise) {
    const std::string off = "Off";
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"D800N", "D777N"}, {"D023", "D023N"},  {"D9", "D700N"},    {"D", "D000N"},
        {"D02I", "D027N"},  {"D023I", "D023I"}, {"D023X", "D023N"}, {"D1234N", "D123N"},
        {"d023", "67.0"},   {"I", "67.0"},      {"N023", "67.0"},   {"300", "254.1"},
        {"50", "67.0"},     {"88.5", "88.5"},   {"88,5", "88.5"},   {"100.1", "100.1"},
        {"88", "88.0"},     {"abc", "67.0"},    {"1800", "254.1"},  {"Off", "Off"},
        {"", ""},           {"8", "67.0"},      {"88.56", "88.5"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        normaliseToneText(text, off);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// CTCSS is stored in tenths, so 88.5 becomes 885 (0x0375). DCS adds the octal code to 0x2800, and
// the inverted form also sets 0x8000. For example, D023 is octal 19 (0x13), giving 0x2813 or
// 0xA813. Empty text encodes as 0xFFFF, which decodes back to "Off".
TEST(ToneCodec, EncodeAndDecode) {
    const std::string off = "Off";
    struct Case {
        const char* text;
        uint16_t word;
        const char* shown;
    } cases[] = {
        {"88.5", 0x0375, "88.5"},   {"D023N", 0x2813, "D023N"}, {"D023I", 0xA813, "D023I"},
        {"D754I", 0xA9EC, "D754I"}, {"Off", 0xFFFF, "Off"},     {"", 0xFFFF, "Off"},
        {"67", 670, "67.0"},        {"254.1", 2541, "254.1"},   {"D800N", 0x29FF, "D777N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToTone(c.text, off), c.word) << c.text;
        EXPECT_EQ(toneToText(c.word, off), c.shown) << c.text;
    }
}

// The list holds 39 CTCSS tones followed by 83 normal DCS codes and then 83 inverted ones, and
// each entry survives an encode and decode.
TEST(ToneCodec, StandardListRoundTrips) {
    auto list = standardToneList();
    ASSERT_EQ(list.size(), 39u + 83u + 83u);
    EXPECT_EQ(list.front(), "67.0");
    EXPECT_EQ(list[38], "250.3");
    EXPECT_EQ(list[39], "D023N");
    EXPECT_EQ(list[39 + 83], "D023I");
    EXPECT_EQ(list.back(), "D754I");
    for (const std::string& tone : list)
        EXPECT_EQ(toneToText(textToTone(tone, "Off"), "Off"), tone);
}
