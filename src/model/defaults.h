#pragma once
// Factory defaults of a new image.

namespace dlu {

class CRadioData;

// Mode 0 of a new image: the cleared channel and zone memory.
void applyClearedImage(CRadioData& data);
// Mode 1: every default byte of the image, the cleared image included.
void applyCoreDefaults(CRadioData& data);
// Run after both modes, in order: test frequencies, second frequency set,
// band block.
void applyCompanionFillers(CRadioData& data);

}  // namespace dlu
