#pragma once
// Value codecs: frequencies and tones between their stored and text forms.

#include <string>

namespace dlu {

// The decimal value of all digit characters in the text, ignoring every other
// character ("88.5" gives 885). Computed in 64 bits and saturated to the int
// range, so long digit runs (DTMF strings, pasted text) cannot overflow.
int digitsToInt(const std::string& text);

}  // namespace dlu
