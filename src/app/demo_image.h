#pragma once
// The demonstration codeplug: a filled-in image for newcomers and for the
// simulated radio of the demo, made through the same item rows and channel
// calls as the windows, so it always holds together as the program checks it.

#include <string>

namespace dlu {

class CRadioData;

// The model row the demonstration codeplug is made for: an LM-4402H (M4),
// the variant with four zones of 64 channels.
inline constexpr int kDemoModelRow = 4;

// Replaces `data` with the demonstration codeplug: four zones of channels
// with CTCSS and DCS tones, DTMF and Sendral signaling and PTT ID, an
// embedded message, and named settings that differ from the defaults. False
// with a reason when a step is refused (a fault of the program, not of input).
bool buildDemoImage(CRadioData& data, std::string& error);

}  // namespace dlu
