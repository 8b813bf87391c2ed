// The alert pattern sound, byte for byte. The sample values were worked out
// outside this program from the synthesis rules (sine over a period of
// 22050 / f samples held in single precision, ramps of 50 samples, tail set
// to 128 from the last zero crossing) and are written here as literals.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio/alert_repetition.h"
#include "audio/alert_wave.h"
#include "model/alert_tones.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {
namespace {

uint32_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

AlertPattern pattern(std::initializer_list<AlertStep> steps, uint8_t repeat = 1, uint8_t pause = 0) {
    AlertPattern p;
    p.repeat = repeat;
    p.pause = pause;
    int k = 0;
    for (const AlertStep& s : steps) p.steps[k++] = s;
    return p;
}

AlertPattern defaultPattern(int index) {
    CRadioData data;
    EXPECT_TRUE(data.newImage(modelEntry(0).identity(), 1, false));
    return readAlertPattern(data.bytes(), index);
}

TEST(AlertWave, StepLengthsInSamples) {
    EXPECT_EQ(alertStepSamples(10), 220);
    EXPECT_EQ(alertStepSamples(30), 661);
    EXPECT_EQ(alertStepSamples(100), 2205);
    EXPECT_EQ(alertStepSamples(2500), 55125);
}

TEST(AlertWave, FactoryPatternOneIsByteExact) {
    const AlertPattern p = defaultPattern(0);
    EXPECT_EQ(p.repeat, 1);
    EXPECT_EQ(p.pause, 0);
    const std::vector<uint8_t> wave = alertPatternWave(p);
    ASSERT_EQ(wave.size(), 11069u);  // 5 x 2205 samples and the header

    const std::vector<uint8_t> header = {
        'R', 'I', 'F', 'F', 0x35, 0x2B, 0x00, 0x00, 'W', 'A', 'V', 'E',  // 36 + 11025
        'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
        0x22, 0x56, 0x00, 0x00, 0x22, 0x56, 0x00, 0x00,  // 22050 samples, 22050 bytes a second
        0x01, 0x00, 0x08, 0x00, 'd', 'a', 't', 'a', 0x11, 0x2B, 0x00, 0x00};  // 11025 bytes
    EXPECT_EQ(std::vector<uint8_t>(wave.begin(), wave.begin() + 44), header);

    // 2100 Hz: 10.5 samples a period, the amplitude rising one a sample.
    const std::vector<uint8_t> first = {128, 128, 129, 130, 130, 128, 125, 121, 120, 120, 125, 131,
                                        137, 140, 140, 134, 125, 116, 110, 110, 116, 127, 140, 149};
    EXPECT_EQ(std::vector<uint8_t>(wave.begin() + 44, wave.begin() + 44 + 24), first);
    // The last crossing of the first tone is at sample 2199: from there on 128.
    const std::vector<uint8_t> tail = {123, 126, 129, 131, 131, 130, 128, 128, 128, 128, 128, 128, 128};
    EXPECT_EQ(std::vector<uint8_t>(wave.begin() + 44 + 2193, wave.begin() + 44 + 2206), tail);
    // The gap after it is silence, and the second tone starts as the first.
    for (int i = 2205; i < 4410; ++i) ASSERT_EQ(wave[44 + i], 128) << i;
    EXPECT_EQ(std::vector<uint8_t>(wave.begin() + 44 + 4410, wave.begin() + 44 + 4434), first);
    EXPECT_EQ(fnv1a(wave), 0xc7b4a68au);
}

TEST(AlertWave, FactoryPatternFourSweepsFiveTones) {
    const std::vector<uint8_t> samples = alertPatternSamples(defaultPattern(3));
    EXPECT_EQ(samples.size(), 5u * 1102u);
    EXPECT_EQ(fnv1a(samples), 0x1b413fd8u);
}

TEST(AlertWave, ShortToneRampsOverAThird) {
    // 50 samples: ramp 16, amplitude 34 at the start, 50 from sample 16 to
    // 34, 35 at the last sample; the tail after the crossing at 44 is silence.
    const std::vector<uint8_t> expected = {
        128, 137, 147, 155, 162, 166, 167, 165, 159, 151, 140, 128, 115, 102, 92,  83,  78,
        78,  82,  89,  100, 113, 127, 141, 154, 165, 173, 177, 177, 173, 166, 155, 143, 129,
        114, 102, 92,  85,  82,  83,  87,  94,  104, 115, 128, 128, 128, 128, 128, 128};
    EXPECT_EQ(synthesiseAlertTone(1000, 50), expected);
}

TEST(AlertWave, StepsThatAddNothingOrSilence) {
    // A step of length 0 adds nothing, whatever its frequency.
    EXPECT_EQ(alertPatternSamples(pattern({{210, 1}, {210, 0}, {0, 1}})).size(), 440u);
    // A silent step is all 128.
    const std::vector<uint8_t> gap = alertPatternSamples(pattern({{0, 3}}));
    EXPECT_EQ(gap, std::vector<uint8_t>(661, 128));
    // No used step: nothing is built.
    EXPECT_TRUE(alertPatternWave(pattern({{210, 0}, {0, 0}})).empty());
    EXPECT_FALSE(pattern({{210, 0}}).playable());
}

TEST(AlertWave, StoredBytesOutsideTheToneRangePlayAsSilence) {
    // 1..39 and above 250 are no tone the radio has; they are silence, not a
    // period longer than the step.
    for (uint8_t f : {1, 39, 251, 255}) {
        const std::vector<uint8_t> s = alertPatternSamples(pattern({{f, 250}, {f, 1}}));
        EXPECT_EQ(s, std::vector<uint8_t>(55125 + 220, 128)) << int(f);
    }
    // The edges of the range sound.
    for (uint8_t f : {40, 250}) {
        const std::vector<uint8_t> s = alertPatternSamples(pattern({{f, 1}}));
        ASSERT_EQ(s.size(), 220u);
        EXPECT_NE(s, std::vector<uint8_t>(220, 128)) << int(f);
    }
}

TEST(AlertWave, ToneOfOneOrTwoSamplesDoesNotWalkOffTheStart) {
    EXPECT_EQ(synthesiseAlertTone(2100, 1).size(), 1u);
    EXPECT_EQ(synthesiseAlertTone(2100, 2), std::vector<uint8_t>(2, 128));
}

TEST(AlertRepetitionTimer, IntervalsAndEnd) {
    struct Case {
        uint8_t repeat, pause;
        std::vector<int> intervals;  // every timer of the run; the run ends after the last
        bool endless;
    };
    // Steps of 100 + 200 + 200 ms: 500 ms.
    const Case cases[] = {
        {1, 0, {515}, false},
        {1, 7, {515}, false},  // no pause after the only repetition
        {3, 2, {2515, 2515, 515}, false},
        {0, 5, {5515, 5515, 5515, 5515}, true},
        {0, 0, {515, 515, 515}, true},
    };
    for (const Case& c : cases) {
        AlertRepetition r(pattern({{210, 10}, {0, 20}, {100, 20}}, c.repeat, c.pause));
        std::vector<int> got{r.start()};
        EXPECT_EQ(r.counter(), 1);
        for (size_t i = 1; i < c.intervals.size(); ++i) {
            std::optional<int> next = r.next();
            ASSERT_TRUE(next) << int(c.repeat);
            got.push_back(*next);
        }
        EXPECT_EQ(got, c.intervals) << int(c.repeat) << "/" << int(c.pause);
        EXPECT_EQ(r.next().has_value(), c.endless) << int(c.repeat);
    }
}

}  // namespace
}  // namespace dlu
