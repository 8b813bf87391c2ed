#pragma once
// The radio's 21 adjustment items: their names, point codes, where each
// point's starting value sits in the 351-byte adjustment table, the largest
// value, the way the Tuning dialog works them, the bandwidth they are tuned
// at and their help contexts. Also the limits a value is kept within.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dlu {

constexpr int kAdjustmentItemCount = 21;
constexpr int kMaxPoints = 6;
constexpr int kAdjustmentTableBytes = 351;
constexpr int kVolumeTableOffset = 350;  // the last byte: the volume level

// How the Tuning dialog works an item.
enum TuningMode : int {
    kModeLiveReading = 4,  // transmit starts the 550 ms live reading; no slider
    kModeManual = 5,       // slider and spin; transmit keys the radio
    kModeAutomatic = 6,    // Auto Tuning's Start; no slider, no transmit
    kModeNoTransmit = 7,   // manual without transmit
    kModeVoltage = 8,      // manual without transmit; the voltage is read after each change
    kModeSineWave = 9,     // manual with transmit and the 1 kHz tone
};

// Bandwidth commands; kKeepBandwidth: the item keeps the test mode's choice.
constexpr uint8_t kBandwidthWide = 0x46;
constexpr uint8_t kBandwidthNarrow = 0x47;
constexpr uint8_t kBandwidthType2 = 0x4C;
constexpr uint8_t kKeepBandwidth = 0;

struct AdjustmentItem {
    uint32_t nameId;
    uint32_t nameIdType2;  // the name when the image's type code is 2
    int points;            // 1 or 6
    std::array<uint8_t, kMaxPoints> codes;
    std::array<uint16_t, kMaxPoints> tableOffsets;
    int max;
    int mode;
    uint8_t bandwidth;
    uint32_t help;
    uint32_t helpType2;
};

const AdjustmentItem& adjustmentItem(int item);  // 0..20; anything else gives item 0
uint32_t adjustmentItemName(const AdjustmentItem& item, int typeCode);
uint32_t adjustmentItemName(int item, int typeCode);
uint32_t adjustmentItemHelp(int item, int typeCode);

using AdjustmentTable = std::array<uint8_t, kAdjustmentTableBytes>;

// The item's starting values from the adjustment table, each clamped to 0..max.
std::vector<int> startingValues(const AdjustmentItem& item, std::span<const uint8_t, kAdjustmentTableBytes> table);
std::vector<int> startingValues(int item, std::span<const uint8_t, kAdjustmentTableBytes> table);

struct ValueRange {
    int lower, upper;
    bool operator==(const ValueRange&) const = default;
};

// The range point `point` of a item may take, given the points' current
// values (as read from the radio: they are clamped into 0..max first). Point 0
// of a six-point item is the reference: moving it must keep every tuning
// point's offset from it inside 0..max, so lower = v0 - min(v1..v5) and
// upper = v0 + max - max(v1..v5). A range that comes out empty falls back
// to 0..max.
ValueRange pointRange(int max, int points, int point, std::span<const int> values);

// A new value kept inside the point's range.
int limitPointValue(int value, ValueRange range);

}  // namespace dlu
