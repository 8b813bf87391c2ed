/*
 * Answers program-mode commands: tryProgramCommand first offers the pending bytes to the shared
 * handler, then dispatches on the first byte, returning false while a command is incomplete and
 * true once it is answered or ignored. Memory frames reaching it are written by writeFrame, and
 * readFrame answers read requests. Both raise memoryFrames_ before frameFault checks it, so the
 * frame faults count reads and writes together, while readRequests_ numbers reads alone for the
 * read faults. Replies the program acknowledges are followed by expectAck; the plain ACK or NAK
 * answers to writes and passwords are not.
 */
#include <algorithm>
#include <cstdlib>

#include "model/model_catalogue.h"
#include "radiosim/radio_sim.h"
#include "radiosim/radio_sim_detail.h"

// Program mode: memory frames, version, checksum and serial block.

namespace dlu::sim {

bool CRadioSim::tryProgramCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    if (!unknown) return false;
    const auto& p = pending_;
    switch (p[0]) {
        case proto::kMemoryFrame:
            // A write frame is a 4-byte header (command, address high, address low, length) and
            // then length bytes; writeFrame takes everything after the header as the data.
            if (p.size() < 4 || p.size() < 4u + p[3]) return false;
            writeFrame();
            return true;
        case proto::kReadVersion:
            note("version request: \"" + config_.version + "\"");
            send(fixedText(config_.version, 10));
            expectAck();
            return true;
        case proto::kReadChecksum: {
            if (!hasChecksumCommand()) {
                note("checksum request: firmware " + config_.version + " has no checksum command");
                return true;
            }
            // The configured value wins; otherwise the sum of all memory bytes is used: an
            // all-0xFF memory sums to 8192 × 255 = 0x1FE000, sent as 0xE000.
            int sum = config_.checksum;
            if (sum < 0) {
                sum = 0;
                for (uint8_t m : memory_) sum += m;
            }
            sum &= 0xFFFF;
            note("checksum request: " + hex(sum, 4));
            // High byte, low byte, then ACK, after 200 ms of working time.
            send({static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum), kAck}, 200);
            return true;
        }
        case proto::kReadSerialBlock[0]: {
            // The case label is only the command's first byte; the whole command is compared once
            // enough bytes are in, and a mismatch breaks out to the unknown-command path.
            const std::string_view command = proto::kReadSerialBlock;
            if (p.size() < command.size()) return false;
            if (!std::equal(command.begin(), command.end(), p.begin())) break;
            std::string name = config_.modelName;
            // Without a configured name, the identity's eight bytes pick a catalogue row; an
            // identity not in the catalogue gives "LM-" followed by identity bytes 1 to 4.
            if (name.empty()) {
                dlu::Identity id;
                std::copy_n(memory_.begin() + kIdentityAddress, 8, id.begin());
                int row = dlu::findModel(id);
                name = row >= 0 ? trimmed(dlu::modelEntry(row).shortName)
                                : "LM-" + std::string(id.begin() + 1, id.begin() + 5);
            }
            // Name 12, suffix 4 and serial 16 bytes make a 32-byte block, summed modulo 256.
            std::vector<uint8_t> block = fixedText(name, 12);
            auto suffix = fixedText(config_.nameSuffix, 4);
            auto serial = fixedText(config_.serial, 16);
            block.insert(block.end(), suffix.begin(), suffix.end());
            block.insert(block.end(), serial.begin(), serial.end());
            uint8_t sum = 0;
            for (uint8_t c : block) sum = static_cast<uint8_t>(sum + c);
            if (config_.faults.badSerialChecksum) {
                note("serial block checksum spoilt (bad-serial-checksum fault)");
                ++sum;
            }
            // The 0x55 lead byte goes in after summing, so it stays outside the sum; the reply is
            // 34 bytes.
            block.insert(block.begin(), 0x55);
            block.push_back(sum);
            note("serial block request: \"" + name + "\", serial \"" + config_.serial + "\"");
            send(std::move(block));
            expectAck();
            return true;
        }
        case proto::kReadPassword:
        case proto::kOverwritePassword:
            if (p.size() < 7) return false;
            checkPassword(p[0]);
            return true;
        case proto::kChangeSecurityCode:
            if (p.size() < 13) return false;
            changeSecurityCode();
            return true;
        default:
            break;
    }
    note("unknown program-mode command " + hex(p[0]) + ": ignored");
    return true;
}

// Firmware up to V1.05.00 predates the checksum command. The version text is
// a letter, "d.dd" and ".dd"; its release digits "00" mark a base release.
bool CRadioSim::hasChecksumCommand() const {
    const std::string& v = config_.version;
    if (v.size() < 8) return true;
    std::string digits;
    for (char c : v.substr(1, 4))
        if (c != '.') digits.push_back(c);
    char* end = nullptr;
    const long n = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || *end != '\0') return true;
    // "V1.05.00" gives 105 with release "00" and has no checksum command; "V1.05.01" and
    // "V2.08.05" (208) have it. Text shorter than 8 characters or with non-digits in the number
    // counts as having it.
    return !(n <= 105 && v.compare(6, 2, "00") == 0);
}

bool CRadioSim::frameFault(const std::string& what) {
    // memoryFrames_ is raised before this call, so closeAfter 0 never matches; close-after is
    // checked before drop-reply and wins over it.
    if (config_.faults.closeAfter == memoryFrames_) {
        note(what + ": line closed (close-after fault)");
        hungUp_ = true;
        return true;
    }
    if (config_.faults.dropFrames.count(memoryFrames_)) {
        note(what + ": no answer (drop-reply fault)");
        return true;
    }
    return false;
}

void CRadioSim::readFrame() {
    const auto& p = pending_;
    const int address = (p[1] << 8) | p[2];
    const int length = p[3];
    ++memoryFrames_;
    ++readRequests_;
    std::string what = "read " + hex(address, 4) + " length " + std::to_string(length);
    if (frameFault(what)) return;
    // A dropped read still counts in both counters but gets neither a reply nor expectAck.
    if (config_.faults.droppedReads.count(readRequests_)) {
        // The request is lost on the way: the radio waits for the next one.
        note(what + ": no answer (drop-read fault)");
        return;
    }
    std::string refusal;
    const auto& hidden = config_.faults.emptyAddresses;
    // The first refusal that applies is used, in this order. The empty-block test finds any hidden
    // address within address..address+length-1; 0x20 bytes at 0x1FF0 would end at 0x2010, past the
    // 8192-byte memory.
    if (config_.faults.badBlocks.count(readRequests_))
        refusal = "bad-block fault";
    else if (hidden.lower_bound(address) != hidden.upper_bound(address + length - 1))
        refusal = "empty-block fault";
    else if (length == 0 || address + length > kMemorySize)
        refusal = "outside the memory";
    else if (!readAllowed(address, length))
        refusal = "read password not given";
    if (!refusal.empty()) {
        // A refused block carries no data: the reply's fifth byte stands for all.
        note(what + ": refused (" + refusal + ")");
        send({kNak, p[1], p[2], p[3], 0xFF});
    } else {
        note(what);
        std::vector<uint8_t> r{proto::kMemoryFrame, p[1], p[2], p[3]};
        r.reserve(r.size() + length);
        r.insert(r.end(), memory_.begin() + address, memory_.begin() + address + length);
        send(std::move(r));
    }
    // Refused or not, a reply went out, so the program's ACK is expected either way.
    expectAck();
}

void CRadioSim::writeFrame() {
    const auto& p = pending_;
    const int address = (p[1] << 8) | p[2];
    const int length = p[3];
    ++memoryFrames_;
    std::string what = "write " + hex(address, 4) + " length " + std::to_string(length);
    if (frameFault(what)) return;
    std::vector<uint8_t> data(p.begin() + 4, p.end());
    // The range is checked before any password: 0x10 bytes at 0x1FF8 run past 0x2000 and get NAK.
    if (length == 0 || address + length > kMemorySize) {
        note(what + ": refused (outside the memory)");
        reply(kNak);
        return;
    }
    if (!writeAllowed(address, data)) {
        note(what + ": refused (password or message code not given)");
        reply(kNak);
        return;
    }
    std::copy(data.begin(), data.end(), memory_.begin() + address);
    // Corrupt addresses are inverted after the copy, so the stored byte differs from the sent one
    // while the program still gets ACK.
    for (int a : config_.faults.corruptAddresses)
        if (a >= address && a < address + length) memory_[a] = static_cast<uint8_t>(~memory_[a]);
    note(what);
    reply(kAck);
}
}  // namespace dlu::sim
