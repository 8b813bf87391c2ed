#pragma once
// A change of the signaling option (Product Information, the command line).
// The image is put right for the new option at the change, in one go, so
// that nothing the radio does not offer under that option can reach a radio
// by a write that follows at once:
//
//   channels      option signaling, busy channel lockout 4 and PTT ID values
//                 the option does not have; the PTT ID type (0x1312) and the
//                 emergency ID type (0x1C11) of the other option
//   keys          the functions an MDC-1200 radio cannot carry
//   accessories   external devices and port functions the option cannot
//                 drive, and scrambler codes whose slot is empty
//
// The windows that show these settings make the same corrections when they
// open, for images that come in already changed (a file, the memory map).

#include <string>
#include <vector>

#include "model/items.h"

namespace dlu {

class CRadioData;

// Stores the option and corrects the image for it.
void changeSignalingOption(CRadioData& data, int option);
// The corrections alone, for the option the image holds.
void correctForSignalingOption(CRadioData& data);

// One setting that a change of the option changes, for the question asked
// before it.
struct SettingChange {
    const ItemDef* def = nullptr;
    int index = 0;
    std::string before, after;  // the texts the windows show
    bool gone = false;          // the new option has no such setting (its window goes)
    int zone = 0, channel = 0;  // a channel's setting: its zone and channel, 1-based
};
// What changeSignalingOption(data, option) would change, in item order, the
// channels' settings first; the option itself is not listed. The image is
// not touched.
std::vector<SettingChange> signalingChangePreview(const CRadioData& data, int option);

}  // namespace dlu
