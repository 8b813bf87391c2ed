#pragma once
// Factory defaults of a new image.

#include <cstdint>

namespace dlu {

class CRadioData;

// The service parameter (0x14C4, little-endian) stores each level 0..4 as its
// own code word; a new image carries the word of level 4. The advanced
// settings read and write the same words.
constexpr uint16_t kServiceParameterWords[5] = {0x5A00, 0x5A11, 0x5A22, 0x5A33, 0x5A44};
constexpr int kServiceParameterOffset = 0x14C4;

// Mode 0 of a new image: the cleared channel and zone memory.
void applyClearedImage(CRadioData& data);
// Mode 1: every default byte of the image, the cleared image included. The
// companion ranges, the identity and a few kept ranges are not touched.
void applyCoreDefaults(CRadioData& data);
// Run after both modes, in order: test frequencies, second frequency set,
// band block.
void applyCompanionFillers(CRadioData& data);

// The fillers one by one (applyCompanionFillers runs all three).
void fillTestFrequencies(CRadioData& data);    // 0x1C70..0x1CFF
void fillTuningFrequencies(CRadioData& data);  // 0x1DD0..0x1DFC
void fillBandBlock(CRadioData& data);          // 0x0030..0x004F

}  // namespace dlu
