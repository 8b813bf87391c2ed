/*
 * Describes each adjustment item and the value arithmetic the Tuning dialog applies to it. Every
 * lookup goes through adjustmentItem, which maps an index to a row of the constant kItems table;
 * the name and help lookups then choose the type-2 column when the type code is 2. startingValues
 * reads an item's points from a caller's adjustment table, and pointRange with limitPointValue
 * bound what a point may be set to. Nothing here keeps state.
 */
#include "service/adjustment_items.h"

#include <algorithm>

namespace dlu {

namespace {

// Rows 11 and 12 of kItems share codes and table offsets and differ only in names, mode and help,
// so both read the same six table words.
constexpr uint8_t W = kBandwidthWide, N = kBandwidthNarrow, K = kKeepBandwidth;

// name, type-2 name, points, codes, table offsets, max, mode, bandwidth, help, type-2 help
constexpr AdjustmentItem kItems[kAdjustmentItemCount] = {
    {10014059, 10014059, 6, {0xD8, 0xD9, 0xDC, 0xDA, 0xDD, 0xDB}, {62, 64, 66, 68, 70, 72}, 1023, 8, N, 68636, 68636},
    {10014060, 10014060, 6, {0xE8, 0xE9, 0xEC, 0xEA, 0xED, 0xEB}, {74, 76, 78, 80, 82, 84}, 1023, 8, N, 68637, 68637},
    {10014083, 10014083, 1, {0x20}, {0}, 1023, 5, N, 68638, 68638},
    {10014074, 10014074, 6, {0x12, 0x30, 0x33, 0x31, 0x34, 0x32}, {86, 88, 90, 92, 94, 96}, 1023, 5, K, 68639, 68639},
    {10014075, 10014075, 6, {0x14, 0x60, 0x63, 0x61, 0x64, 0x62}, {98, 100, 102, 104, 106, 108}, 1023, 5, N, 68640, 68640},
    {10014084, 10014129, 6, {0x18, 0x65, 0x68, 0x66, 0x69, 0x67}, {110, 112, 114, 116, 118, 120}, 69, 9, W, 68641, 68658},
    {10014062, 10014120, 6, {0x17, 0x24, 0x27, 0x25, 0x28, 0x26}, {146, 148, 150, 152, 154, 156}, 4095, 5, W, 68642, 68659},
    {10014063, 10014121, 1, {0x1A}, {4}, 4095, 5, W, 68643, 68660},
    {10014064, 10014122, 1, {0x19}, {16}, 4095, 5, W, 68644, 68661},
    {10014065, 10014123, 1, {0x1D}, {28}, 4095, 5, W, 68645, 68662},
    {10014066, 10014124, 1, {0x3A}, {40}, 4095, 5, W, 68646, 68663},
    {10014068, 10014068, 6, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, {182, 184, 186, 188, 190, 192}, 1023, 6, K, 68648, 68648},
    {10014098, 10014098, 6, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, {182, 184, 186, 188, 190, 192}, 1023, 7, K, 68649, 68649},
    {10014080, 10014125, 6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {206, 208, 210, 212, 214, 216}, 1023, 4, W, 68650, 68664},
    {10014082, 10014082, 6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {230, 232, 234, 236, 238, 240}, 1023, 4, N, 68651, 68651},
    {10014085, 10014126, 6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {242, 244, 246, 248, 250, 252}, 1023, 4, W, 68652, 68665},
    {10014088, 10014088, 6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {266, 268, 270, 272, 274, 276}, 1023, 4, N, 68653, 68653},
    {10014089, 10014127, 6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {278, 280, 282, 284, 286, 288}, 1023, 4, W, 68654, 68666},
    {10014091, 10014091, 6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {302, 304, 306, 308, 310, 312}, 1023, 4, N, 68655, 68655},
    {10014092, 10014128, 6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {314, 316, 318, 320, 322, 324}, 1023, 4, W, 68656, 68667},
    {10014094, 10014094, 6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {338, 340, 342, 344, 346, 348}, 1023, 4, N, 68657, 68657},
};

}  // namespace

// An index outside 0..20 yields row 0 instead of reading past kItems.
const AdjustmentItem& adjustmentItem(int item) {
    return kItems[item >= 0 && item < kAdjustmentItemCount ? item : 0];
}

// Only type code 2 selects the alternative name; any other code gives nameId.
uint32_t adjustmentItemName(const AdjustmentItem& item, int typeCode) {
    return typeCode == 2 ? item.nameIdType2 : item.nameId;
}

uint32_t adjustmentItemName(int item, int typeCode) {
    return adjustmentItemName(adjustmentItem(item), typeCode);
}

uint32_t adjustmentItemHelp(int item, int typeCode) {
    const AdjustmentItem& it = adjustmentItem(item);
    return typeCode == 2 ? it.helpType2 : it.help;
}

std::vector<int> startingValues(int item, std::span<const uint8_t, kAdjustmentTableBytes> table) {
    return startingValues(adjustmentItem(item), table);
}

std::vector<int> startingValues(const AdjustmentItem& it, std::span<const uint8_t, kAdjustmentTableBytes> table) {
    std::vector<int> values;
    for (int k = 0; k < it.points; ++k) {
        const int off = it.tableOffsets[k];
        // Each value is a little-endian 16-bit word clamped into 0..max: bytes 0x10 0x04 give
        // 1040, which an item with max 1023 reports as 1023. The largest offset in kItems is 348,
        // so off + 1 stays inside the table.
        values.push_back(std::clamp(table[off] | (table[off + 1] << 8), 0, it.max));
    }
    return values;
}

ValueRange pointRange(int max, int points, int point, std::span<const int> values) {
    const ValueRange full{0, max};
    // Only point 0 of a six-point item, given at least six values, is narrowed; any other case
    // gets the whole 0..max.
    if (points < kMaxPoints || point != 0 || values.size() < kMaxPoints) return full;
    auto clamped = [max](int v) { return std::clamp(v, 0, max); };
    int lowest = max, highest = 0;
    for (int k = 1; k < kMaxPoints; ++k) {
        lowest = std::min(lowest, clamped(values[k]));
        highest = std::max(highest, clamped(values[k]));
    }
    const int v0 = clamped(values[0]);
    // Worked: max 1023 and values {500, 400, 600, 450, 550, 520} give lowest 400 and highest 600,
    // so the range is 100..923.
    const ValueRange r{std::max(0, v0 - lowest), std::min(max, v0 + max - highest)};
    return r.lower <= r.upper ? r : full;
}

// std::clamp needs lower <= upper, which every range from pointRange satisfies.
int limitPointValue(int value, ValueRange range) {
    return std::clamp(value, range.lower, range.upper);
}

}  // namespace dlu
