// The 5-tone decode settings that reset themselves after the auto reset
// time: bits of byte 6531 (0x1983).
//
//   6177 alert tone  bit 0
//   6178 monitor     bit 1
//   6176 LED         bit 2
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr uint16_t kAutoResetOffset = 6531;

// The 5-tone windows exist on 5-tone radios (signaling option 3) only.
int fiveToneOnly(const CRadioData& d) {
    return d.signalingOption() == 3 ? 1 : 0;
}

constexpr ItemDef autoReset(int code, uint8_t bit, const char* name) {
    return {.code = code, .field = {kAutoResetOffset, Store::Bits, bit, 1}, .show = Show::OnOff,
            .name = name, .window = ItemWindow::FiveTone, .countFor = fiveToneOnly};
}

constexpr ItemDef kRows[] = {
    autoReset(6176, 2, "auto-reset-led"),
    autoReset(6177, 0, "auto-reset-alert-tone"),
    autoReset(6178, 1, "auto-reset-monitor"),
};

}  // namespace

const std::span<const ItemDef> kFiveToneItems = kRows;

}  // namespace dlu
