#pragma once
// Lists of channel numbers. A choice names its text by text ID; a channel
// number has none, so the settings windows give numbers IDs of their own in
// a range no language file uses, and read them back as the number itself.

#include <cstdint>
#include <string>

#include "model/items.h"

namespace dlu {

class CRadioData;

constexpr uint32_t kNumberTextBase = 0x7F000000;
constexpr uint32_t numberText(int n) {
    return kNumberTextBase + static_cast<uint32_t>(n);
}
// The number a numberText ID stands for, as text; false for any other ID.
inline bool numberTextOf(uint32_t id, std::string& text) {
    if (id < kNumberTextBase || id > kNumberTextBase + 0xFFFF) return false;
    text = std::to_string(id - kNumberTextBase);
    return true;
}

// `first`, then the channels of `zone` (1-based; 0 or past the zones: none)
// in channel-number order, each as its channel number.
ChoiceList zoneChannelChoices(const CRadioData& data, int zone, Choice first);

}  // namespace dlu
