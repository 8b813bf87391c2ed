#pragma once
// The eight special alert tone patterns the radio sounds on a selective call.
//
//   6896 + 2p        pause of pattern p, s (0..255)
//   6897 + 2p        repeat count of pattern p (0 = until stopped)
//   6912 + 32p + k   frequency of step k, 10 Hz (0 = silence; 40..250)
//   6928 + 32p + k   length of step k, 10 ms (0 = step not used; 0..250)

#include <array>
#include <cstdint>
#include <span>

namespace dlu {

constexpr int kAlertPatternCount = 8;
constexpr int kAlertStepCount = 16;

constexpr uint16_t kAlertPauseOffset = 6896;
constexpr uint16_t kAlertRepeatOffset = 6897;
constexpr uint16_t kAlertStepFrequencyOffset = 6912;
constexpr uint16_t kAlertStepLengthOffset = 6928;
constexpr int kAlertPatternStride = 32;

// Item codes; every item takes the pattern (0..7) as its index.
constexpr int kItemAlertRepeat = 5888;
constexpr int kItemAlertPause = 5889;
constexpr int alertFrequencyItem(int step) { return 5890 + 2 * step; }
constexpr int alertLengthItem(int step) { return 5891 + 2 * step; }
constexpr bool isAlertFrequencyItem(int item) {
    return item >= 5890 && item <= 5920 && item % 2 == 0;
}

// Frequencies in Hz as the window shows them.
constexpr int kAlertLowestHz = 400;
constexpr int kAlertHighestHz = 2500;

struct AlertStep {
    uint8_t frequency = 0;  // 10 Hz
    uint8_t length = 0;     // 10 ms
    // A stored frequency outside 40..250 (from a data file, the radio or the
    // memory map) sounds as silence: no tone is lower than 400 Hz.
    bool sounds() const { return length != 0 && frequency >= 40 && frequency <= 250; }
    int lengthMs() const { return length * 10; }
    int frequencyHz() const { return frequency * 10; }
};

// A copy of one pattern: playback works on it, never on the live image.
struct AlertPattern {
    uint8_t repeat = 0;  // 0 = until stopped
    uint8_t pause = 0;   // s
    std::array<AlertStep, kAlertStepCount> steps{};

    // Whether any step is used; a pattern without one plays nothing.
    bool playable() const;
    // The sum of the step lengths, ms.
    int lengthMs() const;
};

// Pattern p of an image; an index outside 0..7 gives an empty pattern.
AlertPattern readAlertPattern(std::span<const uint8_t> image, int pattern);

// The stored byte for a step frequency of `hz`, given the byte stored now.
// Typed: 0 is off, anything else is clamped to 400..2500 Hz. From a spin
// step the range also wraps through off: down from 400 Hz and up from
// 2500 Hz land on off, and off steps to 400 Hz up and 2500 Hz down.
uint8_t alertFrequencyByte(uint8_t stored, int hz, bool fromSpin);

}  // namespace dlu
