/*
 * Answers the flash loader's commands while the link is in flash mode, logging each one and
 * queuing a reply with the radio's working time before it. tryFlashCommand offers the pending
 * bytes to the shared handler first, then dispatches on the first byte and returns false while a
 * command still lacks bytes. Begin writing (0x15 or 0x14) clears the per-session record count and
 * opens writing, 0x13 closes it, and flashRecord stores record frames into flash_ only in between.
 * Restart commands, and 0x09 on radios whose flash version is 1.09 or later, drop the link to idle
 * instead of answering.
 */
#include <algorithm>
#include <cstdlib>

#include "radiosim/radio_sim.h"
#include "radiosim/radio_sim_detail.h"

// Flash mode: the loader's commands, answered as the loader expects.

namespace dlu::sim {

// A flash version of 1.09 or later marks a radio that restarts after 0x09.
bool CRadioSim::newFlashRadio() const {
    std::string v = config_.flashVersion;
    // The leading letter is dropped and four characters are kept: "V1.05.00" becomes "1.05", below
    // 1.09, so that radio answers 0x09; "V1.10.00" gives 1.10 and restarts. Text with no leading
    // number counts as old, and the small tolerance keeps 1.09 itself in.
    if (!v.empty() && (v[0] == 'v' || v[0] == 'V')) v.erase(0, 1);
    v = v.substr(0, 4);
    char* end = nullptr;
    const double number = std::strtod(v.c_str(), &end);
    return end != v.c_str() && number >= 1.09 - 1e-9;
}

bool CRadioSim::tryFlashCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    // The shared handler knew the command but it is not complete yet, so false waits for more
    // bytes.
    if (!unknown) return false;
    const auto& p = pending_;
    switch (p[0]) {
        case proto::kFlashVersion:
            note("flash version request: \"" + config_.flashVersion + "\"");
            send(fixedText(config_.flashVersion, 10));
            expectAck();
            return true;
        case 0x15:
        case 0x14:
            note(p[0] == 0x15 ? "flash: begin writing" : "flash: begin writing voice data");
            flashRecords_ = 0;
            flashWriting_ = true;
            send({kAck}, 25);
            return true;
        case 0x01:
            note("flash: prepare the memory");
            send({kAck, kAck}, 1000);
            return true;
        case 0x23:
            note("flash: prepare the second phase");
            send({kAck}, 1000);
            return true;
        case 0x13:
            note("flash: finish writing after " + std::to_string(flashRecords_) + " records");
            flashWriting_ = false;
            send({kAck}, 25);
            return true;
        case 0x09:
            note("flash: prepare the ROM data memory");
            if (newFlashRadio()) {
                dropToIdle("the radio restarts after 0x09");
            } else {
                send({kAck, kAck}, 2000);
            }
            return true;
        case proto::kFlashRestart:
            note("flash: restart into the loaded boot block after " +
                 std::to_string(flashRecords_) + " records");
            dropToIdle("restart");
            return true;
        case 0x08:
            note("voice language query: entry " + std::to_string(config_.voiceLanguage));
            send({static_cast<uint8_t>(config_.voiceLanguage)});
            return true;
        case 0x07:
            // Command byte plus two 3-byte addresses, the start and the end of the region.
            if (p.size() < 7) return false;
            note("flash: region check " + hex((p[1] << 16) | (p[2] << 8) | p[3], 6) + ".." +
                 hex((p[4] << 16) | (p[5] << 8) | p[6], 6));
            send({kAck, kAck}, 250);
            return true;
        case 0x10:
        case 0x03:
            // The 5-byte header must be followed by all p[4] data bytes: a record of 16 bytes is
            // complete at 21.
            if (p.size() < 5 || p.size() < 5u + p[4]) return false;
            flashRecord();
            return true;
        default:
            // Returning true consumes the unknown command; no reply goes out.
            note("unknown flash command " + hex(p[0]) + ": ignored");
            return true;
    }
}
// One flash record frame: command, 3-byte address, count n, n data bytes.
// The radio stores the bytes and answers ACK and one more byte; a record
// outside its flash, or sent before begin writing, gets NAK.
void CRadioSim::flashRecord() {
    const auto& p = pending_;
    // Every record frame gets a number, even dropped or refused ones, so the fault sets count
    // frames as sent, while flashRecords_ counts only the stored ones.
    const int number = ++flashRecordFrames_;
    const uint32_t address = (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    const size_t count = p[4];
    const std::string what = "flash record " + std::to_string(number) + " (" + hex(p[0]) +
                             ") at " + hex(static_cast<int>(address), 6) + ", " +
                             std::to_string(count) + " bytes";
    const Faults& f = config_.faults;
    // Dropping is checked before the restart and both before any refusal, so a number in several
    // fault sets gets the first of these.
    if (f.droppedRecords.count(number)) {
        note(what + ": no answer (drop-record fault)");
        return;
    }
    if (f.resetRecords.count(number)) {
        note(what + ": the radio restarts (reset-at-record fault)");
        dropToIdle("reset while writing");
        return;
    }
    const char* refusal = nullptr;
    if (f.refusedRecords.count(number))
        refusal = "refused (refuse-record fault)";
    else if (!flashWriting_)
        refusal = "refused: writing was not begun (0x15 or 0x14)";
    else if (count == 0 || address + count > kFlashSize)
        refusal = "refused: outside the flash memory";
    if (refusal) {
        note(what + ": " + refusal);
        send({kNak, kNak});
        return;
    }
    std::copy(p.begin() + 5, p.begin() + 5 + static_cast<std::ptrdiff_t>(count),
              flash_.begin() + address);
    ++flashRecords_;
    note(what);
    send({kAck, kAck});
}

}  // namespace dlu::sim
