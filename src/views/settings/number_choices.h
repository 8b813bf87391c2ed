#pragma once
// Lists of channel numbers. A choice names its text by text ID; a channel
// number has none, so it takes the program's own number text (numberText),
// whose text is the number itself.

#include <cstdint>
#include <string>

#include "model/items.h"
#include "model/own_texts.h"

namespace dlu {

class CRadioData;

// The number a numberText ID stands for, as text; false for any other ID.
inline bool numberTextOf(uint32_t id, std::string& text) {
    if (id < kOwnNumberBase || id >= kOwnNumberBase + kOwnNumberCount) return false;
    text = std::to_string(id - kOwnNumberBase);
    return true;
}

// `first`, then the channels of `zone` (1-based; 0 or past the zones: none)
// in channel-number order, each as its channel number.
ChoiceList zoneChannelChoices(const CRadioData& data, int zone, Choice first);

}  // namespace dlu
