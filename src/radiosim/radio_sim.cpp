#include "radiosim/radio_sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/model_catalogue.h"

namespace dlu::sim {

namespace {

constexpr int kIdentityAddress = 0x1F80;
constexpr int kReadPasswordAddress = 0x1320;
constexpr int kOverwritePasswordAddress = 0x1338;
constexpr int kPasswordFlagsAddress = 0x1F86;
constexpr int kMessageLinesAddress = 0x1D80;  // two 32-byte lines behind the message code
constexpr int kMessageCodeAddress = 0x1DC0;
constexpr int kTestChannelsAddress = 0x1C70;

constexpr const char* kModeNames[] = {"PROGRAM", "TUNING ", "FLASH  "};

// Memory the radio shows before any password: the embedded message that the
// password prompt displays, the message code and the recovery number.
struct Range {
    int from, to;
};
constexpr Range kOpenReads[] = {{0x1D40, 0x1D7F}, {0x1DC0, 0x1DC5}, {0x1FA0, 0x1FA7}};

// The radio's adjustment items: point codes and where each point's value sits
// in the 351-byte adjustment table. Items that share codes are told apart by
// the bandwidth in force (0x46 wide, 0x47 narrow, 0 whatever is set).
struct AdjustmentItem {
    int count;
    uint8_t codes[6];
    uint16_t offsets[6];
    int max;
    int bandwidth;
};
constexpr AdjustmentItem kItems[] = {
    {6, {0xD8, 0xD9, 0xDC, 0xDA, 0xDD, 0xDB}, {62, 64, 66, 68, 70, 72}, 1023, 0x47},
    {6, {0xE8, 0xE9, 0xEC, 0xEA, 0xED, 0xEB}, {74, 76, 78, 80, 82, 84}, 1023, 0x47},
    {1, {0x20}, {0}, 1023, 0x47},
    {6, {0x12, 0x30, 0x33, 0x31, 0x34, 0x32}, {86, 88, 90, 92, 94, 96}, 1023, 0},
    {6, {0x14, 0x60, 0x63, 0x61, 0x64, 0x62}, {98, 100, 102, 104, 106, 108}, 1023, 0x47},
    {6, {0x18, 0x65, 0x68, 0x66, 0x69, 0x67}, {110, 112, 114, 116, 118, 120}, 69, 0x46},
    {6, {0x17, 0x24, 0x27, 0x25, 0x28, 0x26}, {146, 148, 150, 152, 154, 156}, 4095, 0x46},
    {1, {0x1A}, {4}, 4095, 0x46},
    {1, {0x19}, {16}, 4095, 0x46},
    {1, {0x1D}, {28}, 4095, 0x46},
    {1, {0x3A}, {40}, 4095, 0x46},
    {6, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, {182, 184, 186, 188, 190, 192}, 1023, 0},
    {6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {206, 208, 210, 212, 214, 216}, 1023, 0x46},
    {6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {230, 232, 234, 236, 238, 240}, 1023, 0x47},
    {6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {242, 244, 246, 248, 250, 252}, 1023, 0x46},
    {6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {266, 268, 270, 272, 274, 276}, 1023, 0x47},
    {6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {278, 280, 282, 284, 286, 288}, 1023, 0x46},
    {6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {302, 304, 306, 308, 310, 312}, 1023, 0x47},
    {6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {314, 316, 318, 320, 322, 324}, 1023, 0x46},
    {6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {338, 340, 342, 344, 346, 348}, 1023, 0x47},
};
constexpr uint8_t kMeasureCode = 0xD8;  // 0xD8 0x54 ... is the measurement, not point 0xD8
constexpr int kMeasureOffsets[] = {64, 66, 68, 70, 72, 76, 78, 80, 82, 84};
constexpr int kVolumeOffset = 350;

std::string hex(int value, int digits = 2) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
    return buf;
}

// Characters up to the first 0xFF, for the log and for comparing codes.
std::string textOf(const uint8_t* bytes, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && bytes[i] != 0xFF; ++i) s.push_back(static_cast<char>(bytes[i]));
    return s;
}

bool isModeName(const std::string& heard, int& which) {
    for (int i = 0; i < 3; ++i) {
        std::string_view name = kModeNames[i];
        if (heard.size() >= name.size() &&
            heard.compare(heard.size() - name.size(), name.size(), name) == 0) {
            which = i;
            return true;
        }
    }
    return false;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// The program's clock byte is minute + second, 0 to 118; a key whose sum is
// above that never cancels it, so the traffic after the identification is
// always masked.
const std::array<uint8_t, 12> CRadioSim::kMaskKey = {0x4C, 0x4D, 0x2D, 0x52, 0x41, 0x44,
                                                     0x49, 0x4F, 0x2D, 0x4B, 0x45, 0xD3};

std::vector<uint8_t> fixedText(const std::string& text, size_t length) {
    std::vector<uint8_t> out(length, 0xFF);
    for (size_t i = 0; i < length && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
    return out;
}

CRadioSim::CRadioSim(const RadioConfig& config, const Memory& memory)
    : config_(config), memory_(memory) {
    if (config_.idleBauds.empty()) config_.idleBauds.push_back(9600);
    // Plausible factory alignment: mid-scale values, the 69-step item lower.
    for (int off = 0; off + 1 < kVolumeOffset; off += 2) setTableValue(off, 480 + (off % 64));
    for (int off = 110; off <= 120; off += 2) setTableValue(off, 40);
    table_[kVolumeOffset] = 16;
}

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
    out.swap(out_);
    return out;
}

void CRadioSim::note(const std::string& text) {
    if (log) log(text);
}

void CRadioSim::sendPlain(std::vector<uint8_t> bytes, int baud, int thinkMs) {
    if (silentAt(baud)) {
        note("reply of " + std::to_string(bytes.size()) + " bytes not sent: silent at " +
             std::to_string(baud) + " baud");
        return;
    }
    out_.push_back(Chunk{std::move(bytes), baud, thinkMs, config_.faults.slowMs});
}

void CRadioSim::send(std::vector<uint8_t> payload, int thinkMs) {
    for (uint8_t& b : payload) b ^= mask_;
    sendPlain(std::move(payload), radioBaud(), thinkMs);
}

void CRadioSim::expectAck(AfterAck next) {
    stage_ = Stage::awaitAck;
    afterAck_ = next;
}

void CRadioSim::dropToIdle(const char* why) {
    note(std::string("back to idle: ") + why);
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
    if (lineBaud != radioBaud()) {
        // Bytes at another speed are noise to the radio; it gives up the mode
        // and listens for a mode name again.
        dropToIdle(("bytes at " + std::to_string(lineBaud) + " baud while working at " +
                    std::to_string(radioBaud()))
                       .c_str());
        hearAt(b, lineBaud);
        return;
    }
    if (silentAt(lineBaud)) return;

    switch (stage_) {
        case Stage::idle:
            break;
        case Stage::awaitIdRequest:
            if (b != 0x02) {
                note("expected identification request 0x02, got " + hex(b));
                return;
            }
            {
                std::vector<uint8_t> answer;
                answer.insert(answer.end(), memory_.begin() + kIdentityAddress,
                              memory_.begin() + kIdentityAddress + 16);
                answer.insert(answer.end(), 8, 0xFF);
                answer.insert(answer.end(), kMaskKey.begin(), kMaskKey.end());
                answer.insert(answer.end(), 4, 0xFF);
                note("identification request: answer with identity \"" +
                     std::string(answer.begin(), answer.begin() + 5) + "\"");
                sendPlain(std::move(answer), radioBaud());
            }
            stage_ = Stage::awaitClock;
            return;
        case Stage::awaitClock:
            clock_ = b;
            stage_ = Stage::awaitIdAck;
            return;
        case Stage::awaitIdAck:
            if (b != kAck) {
                note("identification not acknowledged (" + hex(b) + ")");
                stage_ = Stage::awaitIdRequest;
                return;
            }
            sendPlain({kAck}, radioBaud());
            {
                unsigned sum = 0;
                for (uint8_t k : kMaskKey) sum += k;
                mask_ = static_cast<uint8_t>(clock_ ^ (sum & 0xFF));
            }
            note("identification done: clock byte " + hex(clock_) + ", mask " + hex(mask_));
            stage_ = Stage::ready;
            return;
        case Stage::awaitAck:
        case Stage::ready:
            handleCommandByte(static_cast<uint8_t>(b ^ mask_));
            return;
    }
}

// Idle: the radio listens for a mode name at its own speeds.
void CRadioSim::hearAt(uint8_t b, int lineBaud) {
    if (lineBaud != heardBaud_) heard_.clear();
    heardBaud_ = lineBaud;
    hearIdle(b);
}

void CRadioSim::hearIdle(uint8_t b) {
    heard_.push_back(static_cast<char>(b));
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
            sendPlain({kAck, kAck}, baud);
            enterMode(LinkMode::flash);
            note("FLASH at " + std::to_string(baud) + " baud: flash mode at 38400");
            break;
    }
}

void CRadioSim::handleCommandByte(uint8_t u) {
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
        case 0x45:
            note("end command");
            reply(kAck);
            dropToIdle("end of link");
            return true;
        case 0x52:
            if (p.size() < 4) return false;
            readFrame();
            return true;
        case 0x7D: {
            uint32_t v = config_.voltage;
            if (mode_ == LinkMode::tuning && (selectedItem_ == 0 || selectedItem_ == 1))
                v = tableValue(pointOffset(selectedCode_));
            note("32-bit value request: " + std::to_string(v));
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

bool CRadioSim::tryProgramCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    if (!unknown) return false;
    const auto& p = pending_;
    switch (p[0]) {
        case 0x57:
            if (p.size() < 4 || p.size() < 4u + p[3]) return false;
            writeFrame();
            return true;
        case 0x50:
            note("version request: \"" + config_.version + "\"");
            send(fixedText(config_.version, 10));
            expectAck();
            return true;
        case 0x8C: {
            if (!hasChecksumCommand()) {
                note("checksum request: firmware " + config_.version + " has no checksum command");
                return true;
            }
            int sum = config_.checksum;
            if (sum < 0) {
                sum = 0;
                for (uint8_t m : memory_) sum += m;
            }
            sum &= 0xFFFF;
            note("checksum request: " + hex(sum, 4));
            send({static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum), kAck}, 200);
            return true;
        }
        case 0x55: {
            if (p.size() < 3) return false;
            if (p[1] != 0x52 || p[2] != 0x4B) break;
            std::string name = config_.modelName;
            if (name.empty()) {
                dlu::Identity id;
                std::copy_n(memory_.begin() + kIdentityAddress, 8, id.begin());
                int row = dlu::findModel(id);
                name = row >= 0 ? trimmed(dlu::modelEntry(row).shortName)
                                : "LM-" + std::string(id.begin() + 1, id.begin() + 5);
            }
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
            block.insert(block.begin(), 0x55);
            block.push_back(sum);
            note("serial block request: \"" + name + "\", serial \"" + config_.serial + "\"");
            send(std::move(block));
            expectAck();
            return true;
        }
        case 0x04:
        case 0x03:
            if (p.size() < 7) return false;
            checkPassword(p[0]);
            return true;
        case 0x2D:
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
    return !(n <= 105 && v.compare(6, 2, "00") == 0);
}

// A flash version of 1.09 or later marks a radio that restarts after 0x09.
bool CRadioSim::newFlashRadio() const {
    std::string v = config_.flashVersion;
    if (!v.empty() && (v[0] == 'v' || v[0] == 'V')) v.erase(0, 1);
    v = v.substr(0, 4);
    char* end = nullptr;
    const double number = std::strtod(v.c_str(), &end);
    return end != v.c_str() && number >= 1.09 - 1e-9;
}

bool CRadioSim::tryFlashCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    if (!unknown) return false;
    const auto& p = pending_;
    switch (p[0]) {
        case 0x90:
            note("flash version request: \"" + config_.flashVersion + "\"");
            send(fixedText(config_.flashVersion, 10));
            expectAck();
            return true;
        case 0x15:
        case 0x14:
            note(p[0] == 0x15 ? "flash: begin writing" : "flash: begin writing voice data");
            flashRecords_ = 0;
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
        case 0x93:
            note("flash: restart into the loaded boot block after " +
                 std::to_string(flashRecords_) + " records");
            dropToIdle("restart");
            return true;
        case 0x08:
            note("voice language query: entry " + std::to_string(config_.voiceLanguage));
            send({static_cast<uint8_t>(config_.voiceLanguage)});
            return true;
        case 0x07:
            if (p.size() < 7) return false;
            note("flash: region check " + hex((p[1] << 16) | (p[2] << 8) | p[3], 6) + ".." +
                 hex((p[4] << 16) | (p[5] << 8) | p[6], 6));
            send({kAck, kAck}, 250);
            return true;
        case 0x10:
        case 0x03: {
            if (p.size() < 5 || p.size() < 5u + p[4]) return false;
            ++flashRecords_;
            const int address = (p[1] << 16) | (p[2] << 8) | p[3];
            note("flash record " + hex(p[0]) + " at " + hex(address, 6) + ", " +
                 std::to_string(p[4]) + " bytes");
            send({kAck, kAck});
            return true;
        }
        default:
            note("unknown flash command " + hex(p[0]) + ": ignored");
            return true;
    }
}

bool CRadioSim::frameFault(const std::string& what) {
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
    std::string refusal;
    const auto& hidden = config_.faults.emptyAddresses;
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
        std::vector<uint8_t> r{0x57, p[1], p[2], p[3]};
        r.insert(r.end(), memory_.begin() + address, memory_.begin() + address + length);
        send(std::move(r));
    }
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
    note(what);
    reply(kAck);
}

bool CRadioSim::readLocked() const {
    return !readUnlocked_ && !(memory_[kPasswordFlagsAddress] & 0x10) &&
           memory_[kReadPasswordAddress] != 0xFF;
}

bool CRadioSim::writeLocked() const {
    return !writeUnlocked_ && !(memory_[kPasswordFlagsAddress] & 0x20) &&
           memory_[kOverwritePasswordAddress] != 0xFF;
}

bool CRadioSim::messageLocked() const {
    if (messageUnlocked_) return false;
    for (int i = 0; i < 6; ++i)
        if (memory_[kMessageCodeAddress + i] != 0xFF) return true;
    return false;
}

bool CRadioSim::readAllowed(int address, int length) const {
    if (mode_ != LinkMode::program || !readLocked()) return true;
    for (const Range& r : kOpenReads)
        if (address >= r.from && address + length - 1 <= r.to) return true;
    return false;
}

bool CRadioSim::writeAllowed(int address, const std::vector<uint8_t>& data) const {
    const int last = address + static_cast<int>(data.size()) - 1;
    // The message lines answer to the message code, not to the overwrite password.
    if (address >= kMessageLinesAddress && last < kMessageCodeAddress) return !messageLocked();
    if (!writeLocked()) return true;
    // Anyone may clear the passwords: the program has compared the recovery
    // number itself before it sends these.
    const bool allFF = std::all_of(data.begin(), data.end(), [](uint8_t b) { return b == 0xFF; });
    for (int base : {kReadPasswordAddress, kOverwritePasswordAddress})
        if (allFF && address >= base && last <= base + 5) return true;
    if (address == kPasswordFlagsAddress && data.size() == 1 && (data[0] & 0x30) == 0x30)
        return true;
    return false;
}

void CRadioSim::checkPassword(int command) {
    const bool readKind = command == 0x04;
    const int base = readKind ? kReadPasswordAddress : kOverwritePasswordAddress;
    const uint8_t flag = readKind ? 0x10 : 0x20;
    const std::string given = textOf(pending_.data() + 1, 6);
    const std::string stored = textOf(memory_.data() + base, 6);
    const bool none = (memory_[kPasswordFlagsAddress] & flag) || stored.empty();
    std::string what = std::string(readKind ? "read" : "overwrite") + " password \"" + given + "\"";
    if (config_.faults.refusePasswords || (!none && given != stored)) {
        note(what + ": refused");
        reply(kNak);
        return;
    }
    note(what + ": accepted");
    (readKind ? readUnlocked_ : writeUnlocked_) = true;
    reply(kAck);
}

void CRadioSim::changeSecurityCode() {
    const uint8_t* oldCode = pending_.data() + 1;
    const uint8_t* newCode = pending_.data() + 7;
    const bool match = std::equal(oldCode, oldCode + 6, memory_.begin() + kMessageCodeAddress);
    std::string what =
        "message code \"" + textOf(oldCode, 6) + "\" -> \"" + textOf(newCode, 6) + "\"";
    if (config_.faults.refusePasswords || !match) {
        note(what + ": refused");
        reply(kNak);
        return;
    }
    std::copy(newCode, newCode + 6, memory_.begin() + kMessageCodeAddress);
    messageUnlocked_ = true;
    note(what + ": accepted");
    reply(kAck);
}

// Tuning mode -----------------------------------------------------------

uint16_t CRadioSim::tableValue(int offset) const {
    if (offset < 0 || offset + 1 >= static_cast<int>(table_.size())) return 0;
    return static_cast<uint16_t>(table_[offset] | (table_[offset + 1] << 8));
}

void CRadioSim::setTableValue(int offset, uint16_t value) {
    if (offset < 0 || offset + 1 >= static_cast<int>(table_.size())) return;
    table_[offset] = static_cast<uint8_t>(value);
    table_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

int CRadioSim::itemOfPoint(uint8_t code) const {
    int first = -1;
    for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) {
        const AdjustmentItem& it = kItems[i];
        if (std::find(it.codes, it.codes + it.count, code) == it.codes + it.count) continue;
        if (it.bandwidth == bandwidth_) return i;
        if (first < 0) first = i;
    }
    return first;
}

int CRadioSim::pointOffset(uint8_t code) const {
    int item = itemOfPoint(code);
    if (item < 0) return -1;
    const AdjustmentItem& it = kItems[item];
    for (int k = 0; k < it.count; ++k)
        if (it.codes[k] == code) return it.offsets[k];
    return -1;
}

void CRadioSim::sendAdjustmentPart(int part, bool leadingAck) {
    static constexpr int kStart[] = {0, 110, 230, 351};
    std::vector<uint8_t> bytes;
    if (leadingAck) bytes.push_back(kAck);
    bytes.insert(bytes.end(), table_.begin() + kStart[part - 1], table_.begin() + kStart[part]);
    send(std::move(bytes));
    expectAck(part == 1 ? AfterAck::tablePart2 : part == 2 ? AfterAck::tablePart3 : AfterAck::ack);
}

bool CRadioSim::tryTuningCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    if (!unknown) return false;
    const auto& p = pending_;
    auto onOff = [&](const char* what) {
        if (p[1] != 0x0D && p[1] != 0x0E) {
            note(std::string(what) + " with " + hex(p[1]) + ": refused");
            reply(kNak);
            return false;
        }
        note(std::string(what) + (p[1] == 0x0D ? " on" : " off"));
        reply(kAck);
        return true;
    };
    switch (p[0]) {
        case 0x05:
            note("adjustment table request");
            sendAdjustmentPart(1, false);
            return true;
        case 0x07: {
            std::vector<uint8_t> values;
            if (selectedItem_ >= 0) {
                const AdjustmentItem& it = kItems[selectedItem_];
                for (int k = 0; k < it.count; ++k) {
                    uint16_t v = tableValue(it.offsets[k]);
                    values.push_back(static_cast<uint8_t>(v));
                    values.push_back(static_cast<uint8_t>(v >> 8));
                }
            } else {
                values = {0, 0};
            }
            note("point values request: " + std::to_string(values.size() / 2) + " values");
            send(std::move(values));
            expectAck();
            return true;
        }
        case 0x08:
            if (p.size() < 2) return false;
            if (onOff("transmit")) transmitting_ = p[1] == 0x0D;
            return true;
        case 0x6D:
            if (p.size() < 2) return false;
            onOff("test tone");
            return true;
        case 0xA2:
            if (p.size() < 2) return false;
            onOff("compander");
            return true;
        case 0x75:
            if (p.size() < 2) return false;
            onOff("low transmit power");
            return true;
        case 0x0C:
        case 0x11:
            if (p.size() < 2) return false;
            note(std::string(p[0] == 0x0C ? "squelch level " : "test signalling ") +
                 std::to_string(p[1]));
            reply(kAck);
            return true;
        case 0x10: {
            if (p.size() < 2) return false;
            const int at = kTestChannelsAddress + 8 * (p[1] % 16);
            note("test channel " + std::to_string(p[1]));
            send(std::vector<uint8_t>(memory_.begin() + at, memory_.begin() + at + 8));
            expectAck();
            return true;
        }
        case 0x21:
            if (p.size() < 2) return false;
            if (p[1] == 0x20) {
                if (p.size() < 3) return false;
                table_[kVolumeOffset] = std::min<uint8_t>(p[2], 31);
            } else if (p[1] == 0x0A) {
                table_[kVolumeOffset] = std::min<uint8_t>(table_[kVolumeOffset] + 1, 31);
            } else if (p[1] == 0x0B) {
                if (table_[kVolumeOffset] > 0) --table_[kVolumeOffset];
            } else {
                note("volume command " + hex(p[1]) + ": refused");
                reply(kNak);
                return true;
            }
            note("volume level " + std::to_string(table_[kVolumeOffset]));
            reply(kAck);
            return true;
        case 0x46:
        case 0x47:
        case 0x4C:
            bandwidth_ = p[0];
            note(std::string("bandwidth ") + (p[0] == 0x46   ? "wide"
                                              : p[0] == 0x47 ? "narrow"
                                                             : "0x4C"));
            reply(kAck);
            return true;
        case 0x85:
        case 0x86:
            note(std::string("MSK baud rate ") + (p[0] == 0x86 ? "1" : "0"));
            reply(kAck);
            return true;
        default:
            break;
    }
    bool unknownPoint = false;
    bool done = tryPointCommand(unknownPoint);
    if (unknownPoint) {
        note("unknown tuning-mode command " + hex(p[0]) + ": ignored");
        return true;
    }
    return done;
}

// Point code, then what to do with the point.
bool CRadioSim::tryPointCommand(bool& unknown) {
    const auto& p = pending_;
    const uint8_t code = p[0];
    const int item = itemOfPoint(code);
    unknown = item < 0;
    if (unknown) return false;
    if (p.size() < 2) return false;
    const int offset = pointOffset(code);
    const std::string point = "point " + hex(code);
    switch (p[1]) {
        case 0x0D:
            selectedItem_ = item;
            selectedCode_ = code;
            note("select " + point);
            reply(kAck);
            return true;
        case 0x0E:
            note("release " + point);
            reply(kAck);
            return true;
        case 0x0A: {
            uint16_t v = tableValue(offset);
            note("live value of " + point + ": " + std::to_string(v));
            send({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
            expectAck();
            return true;
        }
        case 0x20: {
            if (p.size() < 4) return false;
            uint16_t v = static_cast<uint16_t>(p[2] | (p[3] << 8));
            v = std::min<uint16_t>(v, static_cast<uint16_t>(kItems[item].max));
            setTableValue(offset, v);
            note("set " + point + " to " + std::to_string(v));
            reply(kAck);
            return true;
        }
        case 0x54:
            break;
        default:
            note(point + " with " + hex(p[1]) + ": refused");
            reply(kNak);
            return true;
    }
    if (p.size() < 3) return false;
    const bool measure = code == kMeasureCode;
    switch (p[2]) {
        case 0x0D:
            if (measure) {
                std::vector<uint8_t> r;
                for (int off : kMeasureOffsets) {
                    uint16_t v = tableValue(off);
                    r.push_back(static_cast<uint8_t>(v));
                    r.push_back(static_cast<uint8_t>(v >> 8));
                }
                r.push_back(kAck);
                note("auto-measure");
                send(std::move(r), 1000);
            } else {
                adjustmentResult_ = static_cast<uint16_t>(kItems[item].max / 2 + (code & 0x0F));
                note("auto-adjust " + point + ": " + std::to_string(adjustmentResult_));
                send({static_cast<uint8_t>(adjustmentResult_),
                      static_cast<uint8_t>(adjustmentResult_ >> 8), kAck},
                     1000);
            }
            return true;
        case 0x1C:
            if (measure) {
                if (p.size() < 23) return false;
                for (int k = 0; k < 10; ++k)
                    setTableValue(kMeasureOffsets[k],
                                  static_cast<uint16_t>(p[3 + 2 * k] | (p[4 + 2 * k] << 8)));
                note("write measurement");
            } else {
                if (p.size() < 5) return false;
                setTableValue(offset, static_cast<uint16_t>(p[3] | (p[4] << 8)));
                note("store adjustment result of " + point);
            }
            reply(kAck);
            return true;
        case 0x0E:
            note(measure ? "cancel measurement" : "cancel adjustment of " + point);
            reply(kAck);
            return true;
        default:
            note(point + " adjustment with " + hex(p[2]) + ": refused");
            reply(kNak);
            return true;
    }
}

}  // namespace dlu::sim
