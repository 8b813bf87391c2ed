// The 5-tone decode settings that reset themselves after the auto reset
// time: bits of byte 6531 (0x1983).
//
//   6177 alert tone  bit 0
//   6178 monitor     bit 1
//   6176 LED         bit 2
#include "model/item_index.h"

namespace dlu {

namespace {

constexpr uint16_t kAutoResetOffset = 6531;

constexpr ItemDef autoReset(int code, uint8_t bit) {
    return {.code = code, .field = {kAutoResetOffset, Store::Bits, bit, 1}, .show = Show::OnOff};
}

constexpr ItemDef kRows[] = {autoReset(6176, 2), autoReset(6177, 0), autoReset(6178, 1)};

}  // namespace

const std::span<const ItemDef> kFiveToneItems = kRows;

}  // namespace dlu
