/*
 * Decides what the read and overwrite passwords let through. A password is in force when its first
 * stored byte is not 0xFF, its no-password bit in the flags byte is clear and no accepted password
 * has set the matching unlock flag; readLocked and writeLocked combine exactly these three.
 * readAllowed guards reads only in program mode and still opens a few fixed ranges, while
 * writeAllowed lets the message code decide first and otherwise, under the overwrite password,
 * admits only writes that clear the passwords.
 */
#include <algorithm>
#include <optional>

#include "radiosim/radio_sim.h"
#include "radiosim/radio_sim_detail.h"

// The radio's read and overwrite passwords.

namespace dlu::sim {

namespace {

// Memory the radio shows before any password: the embedded message that the
// password prompt displays, the message code and the recovery number.
struct Range {
    int from, to;
};
constexpr Range kOpenReads[] = {{0x1D40, 0x1D7F}, {0x1DC0, 0x1DC5}, {0x1FA0, 0x1FA7}};

}  // namespace

bool CRadioSim::readLocked() const {
    return !readUnlocked_ && !(memory_[kPasswordFlagsAddress] & kNoReadPasswordBit) &&
           memory_[kReadPasswordAddress] != 0xFF;
}

bool CRadioSim::writeLocked() const {
    return !writeUnlocked_ && !(memory_[kPasswordFlagsAddress] & kNoOverwritePasswordBit) &&
           memory_[kOverwritePasswordAddress] != 0xFF;
}

bool CRadioSim::readAllowed(int address, int length) const {
    if (mode_ != LinkMode::program || !readLocked()) return true;
    for (const Range& r : kOpenReads)
        if (address >= r.from && address + length - 1 <= r.to) return true;
    return false;
}

bool CRadioSim::writeAllowed(int address, const std::vector<uint8_t>& data) const {
    const int last = address + static_cast<int>(data.size()) - 1;
    if (const std::optional<bool> answer = messageWriteAllowed(address, last)) return *answer;
    if (!writeLocked()) return true;
    // Anyone may clear the passwords: the program has compared the recovery
    // number itself before it sends these.
    const bool allFF = std::all_of(data.begin(), data.end(), [](uint8_t b) { return b == 0xFF; });
    // Each password is six bytes, so the write must be all 0xFF and stay within base to base+5.
    for (int base : {kReadPasswordAddress, kOverwritePasswordAddress})
        if (allFF && address >= base && last <= base + 5) return true;
    constexpr uint8_t kBothBits = kNoReadPasswordBit | kNoOverwritePasswordBit;
    // Only a one-byte write of the flags that sets both no-password bits passes, for example 0x30
    // or 0xFF.
    if (address == kPasswordFlagsAddress && data.size() == 1 && (data[0] & kBothBits) == kBothBits)
        return true;
    return false;
}

void CRadioSim::checkPassword(int command) {
    const bool readKind = command == proto::kReadPassword;
    const int base = readKind ? kReadPasswordAddress : kOverwritePasswordAddress;
    const uint8_t flag = readKind ? kNoReadPasswordBit : kNoOverwritePasswordBit;
    // textOf stops at the first 0xFF, so a stored password beginning with 0xFF reads as empty and
    // counts as none, and bytes after an 0xFF are never compared.
    const std::string given = textOf(pending_.data() + 1, 6);
    const std::string stored = textOf(memory_.data() + base, 6);
    const bool none = (memory_[kPasswordFlagsAddress] & flag) || stored.empty();
    std::string what = std::string(readKind ? "read" : "overwrite") + " password \"" + given + "\"";
    // The refuse fault refuses even when no password is set.
    if (config_.faults.refusePasswords || (!none && given != stored)) {
        note(what + ": refused");
        reply(kNak);
        return;
    }
    note(what + ": accepted");
    (readKind ? readUnlocked_ : writeUnlocked_) = true;
    reply(kAck);
}

}  // namespace dlu::sim
