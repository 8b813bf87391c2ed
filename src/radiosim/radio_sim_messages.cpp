#include <algorithm>

#include "radiosim/radio_sim.h"
#include "radiosim/radio_sim_detail.h"

// The radio's message code: six bytes at 0x1DC0 (six 0xFF: no code) that
// guard the two password message lines at 0x1D80 and 0x1DA0. The change
// security code command (0x2D, old code, new code) proves the code and
// replaces it; with the same bytes twice it only proves it. Once proved, the
// lines take write frames until the next mode entry. The code itself is
// changed only by 0x2D: a plain write frame cannot touch it while it guards.

namespace dlu::sim {

bool CRadioSim::messageLocked() const {
    if (messageUnlocked_) return false;
    for (int i = 0; i < kMessageCodeLength; ++i)
        if (memory_[kMessageCodeAddress + i] != 0xFF) return true;
    return false;
}

std::optional<bool> CRadioSim::messageWriteAllowed(int address, int last) const {
    const bool linesOrCode =
        address <= kMessageCodeAddress + kMessageCodeLength - 1 && last >= kMessageLinesAddress;
    if (!linesOrCode) return std::nullopt;
    // The lines answer to the message code, not to the overwrite password.
    return !messageLocked();
}

void CRadioSim::changeSecurityCode() {
    const uint8_t* oldCode = pending_.data() + 1;
    const uint8_t* newCode = pending_.data() + 1 + kMessageCodeLength;
    const bool match =
        std::equal(oldCode, oldCode + kMessageCodeLength, memory_.begin() + kMessageCodeAddress);
    const std::string shownOld = textOf(oldCode, kMessageCodeLength);
    const std::string shownNew = textOf(newCode, kMessageCodeLength);
    const std::string what = shownOld == shownNew && match
                                 ? "message code \"" + shownOld + "\" proved"
                                 : "message code \"" + shownOld + "\" -> \"" + shownNew + "\"";
    if (config_.faults.refusePasswords || !match) {
        note("message code \"" + shownOld + "\": refused");
        reply(kNak);
        return;
    }
    std::copy(newCode, newCode + kMessageCodeLength, memory_.begin() + kMessageCodeAddress);
    messageUnlocked_ = true;
    note(what + ": accepted");
    reply(kAck);
}

}  // namespace dlu::sim
