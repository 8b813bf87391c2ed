#pragma once
// The signaling option of the identity (low nibble of 0x1F86, read by
// CRadioData::signalingOption): it decides which signaling windows, menu
// entries, printed sections and export sections a variant has.

namespace dlu {

enum SignalingOption : int { kSignalingSendral = 0, kSignalingMdc1200 = 2, kSignalingFiveTone = 3 };

}  // namespace dlu
