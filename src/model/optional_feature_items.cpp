// The status indicator matrix of the optional features: which of the three
// indicators (A blue LED, B left dot, C right dot) shows a function. Each
// cell is one bit; a write changes only that bit.
//
//   0x1340 / 0x1342 / 0x1344  first bytes of columns A / B / C
//   0x1341 / 0x1343 / 0x1345  second bytes of columns A / B / C
//
//   625, 626, 627  Public Address     bit 6 of the first bytes
//   641, 642, 643  External Speaker   bit 2 of the second bytes
#include "model/item_index.h"

namespace dlu {

namespace {

constexpr ItemDef indicator(int code, uint16_t offset, uint8_t bit) {
    return {.code = code, .field = {offset, Store::Bits, bit, 1}, .show = Show::OnOff};
}

constexpr ItemDef kRows[] = {
    indicator(625, 0x1340, 6), indicator(626, 0x1342, 6), indicator(627, 0x1344, 6),
    indicator(641, 0x1341, 2), indicator(642, 0x1343, 2), indicator(643, 0x1345, 2),
};

}  // namespace

const std::span<const ItemDef> kOptionalFeatureItems = kRows;

}  // namespace dlu
