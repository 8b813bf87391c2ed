/*
 * Simulates the radio's side of the link one byte at a time: receive takes each byte with the
 * speed it arrived at, and replies are queued as Chunk records that takeOutput hands to the line
 * loop. While idle, the radio keeps the latest bytes and waits for a mode name to end them,
 * answering only at its configured idle speeds; entering a mode resets the link state. In a mode,
 * an identification handshake sets the mask, then each byte is unmasked and collected in pending_
 * until a mode's or a common command completes. send applies the configured reply faults and the
 * mask, while sendPlain applies neither.
 */
#include "radiosim/radio_sim.h"

#include <algorithm>
#include <cstdio>

#include "radiosim/radio_sim_detail.h"

// The radio's handshake and mode entry, the byte path and the commands every
// mode knows. Each mode's own commands are in radio_sim_<mode>.cpp, the
// passwords and the message code in radio_sim_locks.cpp.

namespace dlu::sim {

namespace {

constexpr std::string_view kModeNames[] = {proto::kProgramMode, proto::kTuningMode,
                                           proto::kFlashMode};

// Matches a name at the end of heard, so earlier bytes do not matter; which becomes 0 for program,
// 1 for tuning and 2 for flash.
bool isModeName(const std::string& heard, int& which) {
    for (int i = 0; i < 3; ++i) {
        const std::string_view name = kModeNames[i];
        if (heard.size() >= name.size() &&
            heard.compare(heard.size() - name.size(), name.size(), name) == 0) {
            which = i;
            return true;
        }
    }
    return false;
}

}  // namespace

// Uppercase, 0x-prefixed and zero-padded to digits: hex(2, 2) gives "0x02".
std::string hex(int value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
    return buf;
}

// Stops at n bytes or at the first 0xFF, the filler fixedText pads with; a 0 byte is kept.
std::string textOf(const uint8_t* bytes, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && bytes[i] != 0xFF; ++i) s.push_back(static_cast<char>(bytes[i]));
    return s;
}

// Only trailing spaces go, so padding in a mode name does not show in log lines.
std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The program's clock byte is minute + second, 0 to 118; a key whose sum is
// above that never cancels it, so the traffic after the identification is
// always masked.
const CRadioSim::MaskKey CRadioSim::kMaskKey = {0x4C, 0x4D, 0x2D, 0x52, 0x41, 0x44,
                                                0x49, 0x4F, 0x2D, 0x4B, 0x45, 0xD3};

// Text is cut or padded with 0xFF to exactly length bytes: "AB" at length 4 gives 'A', 'B', 0xFF,
// 0xFF.
std::vector<uint8_t> fixedText(const std::string& text, size_t length) {
    std::vector<uint8_t> out(length, 0xFF);
    for (size_t i = 0; i < length && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
    return out;
}

CRadioSim::CRadioSim(const RadioConfig& config, const Memory& memory)
    : config_(config), memory_(memory) {
    // Falls back to 9600, so radioBaud's front() and the idle speed check always have a value.
    if (config_.idleBauds.empty()) config_.idleBauds.push_back(9600);
    resetAdjustmentTable();
}

// Idle uses the first configured idle speed; each mode has its own fixed speed.
int CRadioSim::radioBaud() const {
    switch (mode_) {
        case LinkMode::program:
            return kProgramBaud;
        case LinkMode::tuning:
            return kTuningBaud;
        case LinkMode::flash:
            return kFlashBaud;
        case LinkMode::idle:
            break;
    }
    return config_.idleBauds.front();
}

std::vector<Chunk> CRadioSim::takeOutput() {
    std::vector<Chunk> out;
    // Swapping hands over every queued chunk and leaves out_ empty for the next byte.
    out.swap(out_);
    return out;
}

void CRadioSim::note(const std::string& text) {
    if (log) log(text);
}

void CRadioSim::sendPlain(std::vector<uint8_t> bytes, int baud, int thinkMs) {
    // The silent-speed check sits here, so it covers masked and plain replies alike; each queued
    // chunk also carries the slow fault's delay.
    if (silentAt(baud)) {
        note("reply of " + std::to_string(bytes.size()) + " bytes not sent: silent at " +
             std::to_string(baud) + " baud");
        return;
    }
    out_.push_back(Chunk{std::move(bytes), baud, thinkMs, config_.faults.slowMs});
}

void CRadioSim::send(std::vector<uint8_t> payload, int thinkMs) {
    const Faults& f = config_.faults;
    // Each reply counts toward the hang-up, garbage and wrong-speed settings; from(n) is true from
    // reply n on, and 0 turns a setting off, so garbageFrom 3 replaces reply 3 and every later
    // one.
    ++modeReplies_;
    const auto from = [this](int first) { return first > 0 && modeReplies_ >= first; };
    // Nothing is sent and hungUp_ is set; receive then ignores every byte and runLine returns 3.
    if (f.hangUpAt == modeReplies_) {
        note("line closed instead of reply " + std::to_string(modeReplies_) + " (hang-up fault)");
        hungUp_ = true;
        return;
    }
    if (from(f.garbageFrom) || from(f.shortGarbageFrom)) {
        if (from(f.shortGarbageFrom)) payload.resize(1);
        // Noise that never reads as an acknowledgement, a refusal or a block.
        for (size_t i = 0; i < payload.size(); ++i) {
            // Each noise byte depends on the reply count and its position; one that equals ACK,
            // NAK or 0x57 gets its top bit flipped so it cannot match them.
            uint8_t b = static_cast<uint8_t>(0x3B + 0x4D * (modeReplies_ + i));
            if (b == kAck || b == kNak || b == 0x57) b ^= 0x80;
            payload[i] = b;
        }
        note("reply " + std::to_string(modeReplies_) + " replaced by " +
             std::to_string(payload.size()) + " bytes of noise (garbage fault)");
    }
    int baud = radioBaud();
    if (from(f.wrongSpeedFrom)) {
        // 9600 becomes 19200 and any other speed becomes 9600.
        baud = baud == 9600 ? 19200 : 9600;
        note("reply " + std::to_string(modeReplies_) + " sent at " + std::to_string(baud) +
             " baud (wrong-speed fault)");
    }
    // Masking comes after the faults, so noise is masked like a real reply.
    for (uint8_t& b : payload) b ^= mask_;
    sendPlain(std::move(payload), baud, thinkMs);
}

void CRadioSim::expectAck(AfterAck next) {
    // The next byte is checked as an acknowledgement; next chooses what handleCommandByte sends
    // when it comes.
    stage_ = Stage::awaitAck;
    afterAck_ = next;
}

void CRadioSim::dropToIdle(const char* why) {
    note(std::string("back to idle: ") + why);
    // A link lost with the transmitter keyed is counted before the flag is cleared; unlike
    // enterMode, the unlock flags are left as they are.
    if (transmitting_) {
        ++endsWhileKeyed_;
        note("the link ended with the transmitter keyed: transmitter off");
    }
    mode_ = LinkMode::idle;
    stage_ = Stage::idle;
    mask_ = 0;
    pending_.clear();
    heard_.clear();
    transmitting_ = false;
    selectedItem_ = -1;
}

void CRadioSim::enterMode(LinkMode m) {
    mode_ = m;
    stage_ = Stage::awaitIdRequest;
    mask_ = 0;
    pending_.clear();
    heard_.clear();
    readUnlocked_ = writeUnlocked_ = messageUnlocked_ = false;
    selectedItem_ = -1;
    transmitting_ = false;
}

void CRadioSim::receive(uint8_t b, int lineBaud) {
    if (hungUp_) return;
    if (mode_ == LinkMode::idle) {
        hearAt(b, lineBaud);
        return;
    }
    // A byte at another speed ends the mode and goes to the idle listener, except the flash
    // restart command, which can arrive after the port's speed has changed.
    if (lineBaud != radioBaud() && !lateRestartCommand(b)) {
        // Bytes at another speed are noise to the radio; it gives up the mode
        // and listens for a mode name again.
        dropToIdle(("bytes at " + std::to_string(lineBaud) + " baud while working at " +
                    std::to_string(radioBaud()))
                       .c_str());
        hearAt(b, lineBaud);
        return;
    }
    // At a silent speed the byte is dropped and the stage stays as it is.
    if (silentAt(lineBaud)) return;

    switch (stage_) {
        case Stage::idle:
            break;
        case Stage::awaitIdRequest:
            if (b != proto::kIdentify) {
                note("expected identification request 0x02, got " + hex(b));
                return;
            }
            {
                // Sent unmasked: the first 16 identity bytes from memory, then kMaskKey at
                // kMaskSumFirst, with every other byte 0xFF.
                std::vector<uint8_t> answer(proto::kIdentLength, 0xFF);
                std::copy_n(memory_.begin() + kIdentityAddress, 16, answer.begin());
                std::copy(kMaskKey.begin(), kMaskKey.end(), answer.begin() + proto::kMaskSumFirst);
                note("identification request: answer with identity \"" +
                     std::string(answer.begin(), answer.begin() + 5) + "\"");
                sendPlain(std::move(answer), radioBaud());
            }
            stage_ = Stage::awaitClock;
            return;
        case Stage::awaitClock:
            // Any byte is taken as the clock byte.
            clock_ = b;
            stage_ = Stage::awaitIdAck;
            return;
        case Stage::awaitIdAck:
            // A wrong byte goes back to waiting for the identification request, not to idle.
            if (b != kAck) {
                note("identification not acknowledged (" + hex(b) + ")");
                stage_ = Stage::awaitIdRequest;
                return;
            }
            sendPlain({kAck}, radioBaud());
            {
                // The mask is the clock byte XOR the low byte of the key's sum: with a low byte of
                // 0x90 and clock 0x10, the mask is 0x80.
                unsigned sum = 0;
                for (uint8_t k : kMaskKey) sum += k;
                mask_ = static_cast<uint8_t>(clock_ ^ (sum & 0xFF));
            }
            note("identification done: clock byte " + hex(clock_) + ", mask " + hex(mask_));
            stage_ = Stage::ready;
            return;
        case Stage::awaitAck:
        case Stage::ready:
            // Both stages unmask first; handleCommandByte decides whether the byte is the awaited
            // acknowledgement.
            handleCommandByte(static_cast<uint8_t>(b ^ mask_));
            return;
    }
}

// The restart command is the last byte of the firmware's first phase and
// has no reply: the program closes its port right after it, and on a
// pseudo-terminal the byte can be read only after the port's speed has gone
// back. It left the program at the radio's speed, so the radio takes it.
bool CRadioSim::lateRestartCommand(uint8_t b) const {
    // Compares the unmasked byte with kFlashRestart, and only with nothing pending, so the byte
    // cannot be part of a longer command.
    return mode_ == LinkMode::flash && stage_ == Stage::ready && pending_.empty() &&
           static_cast<uint8_t>(b ^ mask_) == proto::kFlashRestart;
}

// Idle: the radio listens for a mode name at its own speeds.
void CRadioSim::hearAt(uint8_t b, int lineBaud) {
    // A change of speed drops partial text, since bytes heard at two speeds cannot form one name.
    if (lineBaud != heardBaud_) heard_.clear();
    heardBaud_ = lineBaud;
    hearIdle(b);
}

void CRadioSim::hearIdle(uint8_t b) {
    heard_.push_back(static_cast<char>(b));
    // Only the last seven bytes are kept, so the buffer stays small however long the idle noise
    // runs.
    if (heard_.size() > 7) heard_.erase(0, heard_.size() - 7);
    int which = -1;
    if (!isModeName(heard_, which)) return;
    heard_.clear();
    const int baud = heardBaud_;
    const std::string name = trimmed(kModeNames[which]);
    const bool mine = std::find(config_.idleBauds.begin(), config_.idleBauds.end(), baud) !=
                      config_.idleBauds.end();
    if (!mine) {
        note(name + " heard at " + std::to_string(baud) +
             " baud: not the radio's speed, no answer");
        return;
    }
    if (silentAt(baud)) {
        note(name + " heard at " + std::to_string(baud) + " baud: silent at this speed");
        return;
    }
    // Entries are numbered from 1 over the whole run and count only those at the radio's own,
    // non-silent speeds; a listed entry gets at most the first ACK, tuning gets none, and the mode
    // is not entered.
    if (config_.faults.brokenEntries.count(++modeEntries_)) {
        // Half a handshake: the program hears a first answer but no more.
        note(name + " heard at " + std::to_string(baud) + " baud: entry " +
             std::to_string(modeEntries_) + " broken off (broken-entry fault)");
        if (which != 1) sendPlain({kAck}, baud);
        return;
    }
    switch (which) {
        case 0:
            sendPlain({kAck}, baud);
            // If the radio is silent at kProgramBaud, only the first ACK goes out and it stays
            // idle.
            if (silentAt(kProgramBaud)) {
                note("PROGRAM answered; the second byte at 19200 baud is not sent");
                return;
            }
            enterMode(LinkMode::program);
            // The second byte comes after the radio has moved to 19200 baud.
            sendPlain({kAck}, kProgramBaud, 20);
            note("PROGRAM at " + std::to_string(baud) + " baud: program mode at 19200");
            break;
        case 1:
            sendPlain({kAck}, baud);
            enterMode(LinkMode::tuning);
            note("TUNING at " + std::to_string(baud) + " baud: tuning mode at 9600");
            break;
        default:
            // Flash answers with two ACKs at the heard speed and sends nothing at its own speed.
            sendPlain({kAck, kAck}, baud);
            enterMode(LinkMode::flash);
            note("FLASH at " + std::to_string(baud) + " baud: flash mode at 38400");
            break;
    }
}

void CRadioSim::handleCommandByte(uint8_t u) {
    // With nothing pending, an ACK runs the afterAck_ action; any other byte is logged and starts
    // a new command.
    if (stage_ == Stage::awaitAck && pending_.empty()) {
        stage_ = Stage::ready;
        if (u == kAck) {
            switch (afterAck_) {
                case AfterAck::ack:
                    reply(kAck);
                    break;
                case AfterAck::tablePart2:
                    sendAdjustmentPart(2, true);
                    break;
                case AfterAck::tablePart3:
                    sendAdjustmentPart(3, true);
                    break;
            }
            return;
        }
        note("expected ACK, got " + hex(u) + ": taken as a new command");
    }
    // Bytes gather in pending_ until a try function reports a complete command; when it returns
    // false they stay for the next byte.
    pending_.push_back(u);
    bool done = false;
    switch (mode_) {
        case LinkMode::program:
            done = tryProgramCommand();
            break;
        case LinkMode::tuning:
            done = tryTuningCommand();
            break;
        case LinkMode::flash:
            done = tryFlashCommand();
            break;
        case LinkMode::idle:
            break;
    }
    if (done) pending_.clear();
}

// Commands of more than one mode. Sets unknown when the first byte is none of them.
bool CRadioSim::tryCommonCommand(bool& unknown) {
    const auto& p = pending_;
    unknown = false;
    switch (p[0]) {
        case proto::kEnd:
            note("end command");
            reply(kAck);
            dropToIdle("end of link");
            return true;
        case proto::kReadRequest:
            // A read request waits for four bytes before readFrame runs.
            if (p.size() < 4) return false;
            readFrame();
            return true;
        case proto::kRead32: {
            uint32_t v = config_.voltage;
            // In tuning with item 0 or 1 selected, the value comes from the adjustment table
            // instead of the configured voltage.
            if (mode_ == LinkMode::tuning && (selectedItem_ == 0 || selectedItem_ == 1))
                v = tableValue(pointOffset(selectedCode_));
            note("32-bit value request: " + std::to_string(v));
            // Least significant byte first: 0x01020304 goes out as 04 03 02 01, masked, and the
            // radio then waits for an acknowledgement.
            send({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
            expectAck();
            return true;
        }
        default:
            unknown = true;
            return false;
    }
}

}  // namespace dlu::sim
