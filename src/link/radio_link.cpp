/*
 * Carries out CRadioLink's protocol on top of CCommPort's byte reads and writes. Mode entry tries
 * each rate in kBaudList until the radio answers, then moves to that mode's working rate.
 * Identification then derives the transmission mask from the radio's answer and the clock byte.
 * Memory commands send a four-byte request or frame and check the header of the reply. Most other
 * commands end in an ACK handshake. Nearly every operation passes its outcome through report, and
 * mode_ records the entered mode so that LinkSession knows whether the end command is still owed.
 */
#include "link/radio_link.h"

#include "link/line_settings.h"
#include "link/link_protocol.h"

namespace dlu {

using namespace proto;

namespace {

// Returns `ok` unchanged and writes `error` only on failure and only through a non-null pointer,
// so a successful call leaves the caller's code untouched.
bool report(bool ok, int* code, int error) {
    if (!ok && code) *code = error;
    return ok;
}

// Commands that wait minutes for the radio's own measurement run under their
// own read time-out and give back the one in force, whatever the outcome.
class ReadTimeoutScope {
  public:
    // Saving the time-out in the constructor and restoring it in the destructor covers every
    // return path, including the early `false` of a failed write or read.
    ReadTimeoutScope(CCommPort& port, uint32_t ms) : port_(port), saved_(port.readTimeout()) {
        port_.setReadTimeout(ms);
    }
    ~ReadTimeoutScope() { port_.setReadTimeout(saved_); }

  private:
    CCommPort& port_;
    uint32_t saved_;
};

// 120000 ms is two minutes, the time given to the radio's own measurement.
constexpr uint32_t kLongMeasurementMs = 120000;
constexpr uint32_t kStoreResultMs = 3000;
// waitForBytes allows at most kPollLimit × kPollMs = 61 × 5 = 305 ms for a reply.
constexpr int kPollLimit = 61;
constexpr uint32_t kPollMs = 5;

}  // namespace

CRadioLink::CRadioLink(SerialDevice& device, LinkClock& clock) : CCommPort(device, clock) {}

void CRadioLink::processMessages() {
    if (pump_) pump_();
}

// ---------------------------------------------------------------- modes

bool CRadioLink::openPort(int* code) {
    return report(setOpen(true), code, kErrOpenPort);
}

bool CRadioLink::closePort(int* code) {
    // Clearing the mode before closing keeps it at none even when the close fails, so LinkSession
    // never sends an end command on a closed port.
    mode_ = LinkMode::none;
    return report(setOpen(false), code, kErrClosePort);
}

bool CRadioLink::enterProgramMode(int* code) {
    processMessages();
    return report(enterMode(Entry::program), code, kErrProgramMode);
}

bool CRadioLink::enterTuningMode(int* code) {
    processMessages();
    return report(enterMode(Entry::tuning), code, kErrTuningMode);
}

bool CRadioLink::enterFlashMode(int* code) {
    processMessages();
    return report(enterMode(Entry::flash), code, kErrTuningMode);
}

bool CRadioLink::enterMode(Entry entry) {
    // Only the write-failure path uses this flag: every entry except tuning gets its saved read
    // time-out back there.
    const bool keepsTimeout = entry != Entry::tuning;
    const uint32_t savedTimeout = readTimeout();
    const std::string tail = lineTail(lineSettings());
    std::string_view name = entry == Entry::program  ? kProgramMode
                            : entry == Entry::tuning ? kTuningMode
                                                     : kFlashMode;
    // The clock byte is (minute + second) modulo 256. The mask is cleared because identify sets a
    // new one after each entry.
    setClockByte(static_cast<uint8_t>(clock_.minutePlusSecond() % 256));
    setMask(0);
    mode_ = LinkMode::none;

    // Each rate keeps the line's other settings (the tail) and changes only the baud. A failed
    // write of the mode text ends the whole search, while a silent radio only moves the search on
    // to the next rate.
    for (uint32_t baud : kBaudList) {
        processMessages();
        if (entry == Entry::flash) setReadTimeout(kModeReadTimeout);
        setLineSettings(withBaud(baud, tail));
        pause(100);
        if (!writeText(name)) {
            processMessages();
            if (keepsTimeout) setReadTimeout(savedTimeout);
            return false;
        }
        if (entry == Entry::program) setReadTimeout(kModeReadTimeout);
        pause(25);
        // Any byte is an answer; its value carries nothing.
        uint8_t answer[2];
        // Flash entry waits for two answer bytes and the other modes wait for one. A missing
        // answer tries the next rate.
        if (!readBytes(answer, entry == Entry::flash ? 2 : 1)) continue;
        switch (entry) {
            case Entry::program:
                // Program mode also needs a second byte at kProgramBaud. Without it the search
                // goes on at the next listed rate, from a line that is now at the program rate.
                setLineSettings(withBaud(kProgramBaud, tail));
                pause(250);
                if (!readBytes(answer, 1)) continue;
                mode_ = LinkMode::program;
                break;
            case Entry::tuning:
                // Tuning reads nothing more after the switch. It sets the mode read time-out here,
                // and that time-out stays in force after the call.
                setReadTimeout(kModeReadTimeout);
                setLineSettings(withBaud(kTuningBaud, tail));
                pause(250);
                mode_ = LinkMode::tuning;
                break;
            case Entry::flash:
                setLineSettings(withBaud(kFlashBaud, tail));
                pause(100);
                mode_ = LinkMode::flash;
                break;
        }
        return true;
    }
    // Every rate went unanswered, so the mode stays none. No saved time-out is restored on this
    // path.
    return false;
}

bool CRadioLink::identify(IdentAnswer& answer, int* code) {
    // The exchange is: identify command, the 40-byte answer, the clock byte, then an ACK sent and
    // an ACK expected. Any failed step zeroes the mask.
    bool ok = writeByte(kIdentify) && readBytes(answer.data(), answer.size()) && writeClockByte() &&
              sendAckExpectAck();
    if (!ok) {
        setMask(0);
        return report(false, code, kErrInformation);
    }
    unsigned sum = 0;
    // The mask is the clock byte XOR the low byte of the sum of the answer bytes from
    // kMaskSumFirst onward. For example, clock 0x3C with a sum of 0x1A5 gives 0x3C ^ 0xA5 = 0x99.
    for (size_t i = kMaskSumFirst; i < kMaskSumFirst + kMaskSumCount; ++i) sum += answer[i];
    setMask(static_cast<uint8_t>(clockByte() ^ (sum & 0xFF)));
    return true;
}

bool CRadioLink::end(int* code) {
    // The radio stays in its mode until it hears the end command; the mask
    // stays too, so the second try is masked like the first.
    mode_ = LinkMode::none;
    if (writeByte(kEnd) && expectAck()) return true;
    // The retry keeps the line tail and changes only the rate to kEndRetryBaud. mode_ is already
    // none, so a second failure still leaves the link out of mode.
    setLineSettings(withBaud(kEndRetryBaud, lineTail(lineSettings())));
    return report(writeByte(kEnd) && expectAck(), code, kErrEnd);
}

bool CRadioLink::expectAck(int* code) {
    uint8_t b = 0;
    return report(readBytes(&b, 1) && b == kAck, code, kErrInformation);
}

bool CRadioLink::sendAckExpectAck(int* code) {
    return report(writeByte(kAck) && expectAck(), code, kErrInformation);
}

// ---------------------------------------------------------------- memory

bool CRadioLink::requestMemory(uint16_t address, uint8_t length) {
    // For example, address 0x1D80 with length 32 sends {kReadRequest, 0x1D, 0x80, 0x20}.
    const uint8_t request[4] = {kReadRequest, static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), length};
    return writeBytes(request, sizeof request);
}

namespace {
// A memory frame must be the one asked for; another address or length would
// put the radio's bytes in the wrong place of the image.
bool headerMatches(const uint8_t* rest, uint16_t address, uint8_t length) {
    // `rest` starts after the frame's command byte: address high, address low, length.
    return rest[0] == (address >> 8) && rest[1] == (address & 0xFF) && rest[2] == length;
}
}  // namespace

bool CRadioLink::readImageBlock(uint16_t address, std::span<uint8_t, 64> data, int* code,
                                bool* noData) {
    // The exchange is: request, a 50 ms pause, then the first reply byte. A memory frame brings 3
    // header bytes and 64 data bytes. Any other byte brings a 3-byte tail, and the block becomes
    // all 0xFF.
    if (!requestMemory(address, kImageBlock)) return report(false, code, kErrInformation);
    pause(50);
    uint8_t first = 0;
    if (!readBytes(&first, 1)) return report(false, code, kErrInformation);
    if (noData) *noData = first != kMemoryFrame;
    if (first == kMemoryFrame) {
        uint8_t rest[3 + kImageBlock];
        if (!readBytes(rest, sizeof rest) || !headerMatches(rest, address, kImageBlock))
            return report(false, code, kErrInformation);
        std::copy(rest + 3, rest + sizeof rest, data.begin());
    } else {
        // The radio answers a block it does not keep with a short reply.
        uint8_t rest[3];
        if (!readBytes(rest, sizeof rest)) return report(false, code, kErrInformation);
        std::fill(data.begin(), data.end(), 0xFF);
    }
    discardReceived();
    if (!writeByte(kAck)) return report(false, code, kErrInformation);
    pause(10);
    uint8_t any = 0;
    // The byte after the ACK only has to arrive; its value is not compared with ACK.
    return report(readBytes(&any, 1), code, kErrInformation);
}

bool CRadioLink::waitForBytes(int count) {
    // Bounded by time, not by the number of polls, so a clock that does not
    // sleep the full poll interval waits as long.
    const uint64_t until = clock_.tickMs() + uint64_t{kPollLimit} * kPollMs;
    for (;;) {
        // The count must match exactly. If more bytes than expected are waiting, the loop runs
        // until the deadline and returns false.
        if (bytesWaiting() == count) return true;
        if (clock_.tickMs() >= until) return false;
        pause(kPollMs);
    }
}

bool CRadioLink::readSmall(uint16_t address, uint8_t length, std::vector<uint8_t>& data,
                           int* code) {
    data.clear();
    // A zero length fails before anything is sent, with `data` already empty.
    if (length == 0) return report(false, code, kErrInformation);
    discardReceived();
    uint8_t first = 0;
    if (!requestMemory(address, length) || !readBytes(&first, 1))
        return report(false, code, kErrInformation);
    // A memory frame is followed by 3 header bytes plus `length` data bytes, so length 6 waits for
    // 9. Any other reply is a fixed 4 bytes.
    const int rest = first == kMemoryFrame ? length + 3 : 4;
    std::vector<uint8_t> reply(static_cast<size_t>(rest));
    if (!waitForBytes(rest) || !readBytes(reply.data(), reply.size()))
        return report(false, code, kErrInformation);
    if (first == kMemoryFrame) {
        if (!headerMatches(reply.data(), address, length))
            return report(false, code, kErrInformation);
        data.assign(reply.begin() + 3, reply.end());
    } else {
        // A short reply fills all `length` bytes with its fourth byte.
        data.assign(length, reply[3]);
    }
    // Stray bytes are dropped before the ACK goes out, not after: a radio
    // (or adapter) that answers within microseconds would lose its reply.
    discardReceived();
    if (!writeByte(kAck)) return report(false, code, kErrInformation);
    uint8_t ack = 0;
    if (!waitForBytes(1) || !readBytes(&ack, 1) || ack != kAck) {
        // Clearing `data` here means a failed closing handshake never leaves bytes that look like
        // a successful read.
        data.clear();
        return report(false, code, kErrInformation);
    }
    return true;
}

bool CRadioLink::plainRead(uint16_t address, uint8_t length, uint8_t* data, int* code) {
    uint8_t header[4];
    // The header is checked only when it opens a memory frame. A reply of any other kind still has
    // `length` bytes read into `data`.
    bool ok = requestMemory(address, length) && readBytes(header, sizeof header) &&
              (header[0] != kMemoryFrame || headerMatches(header + 1, address, length)) &&
              readBytes(data, length);
    return report(ok, code, kErrCommand);
}

bool CRadioLink::writeMemory(uint16_t address, uint8_t length, const uint8_t* data, size_t supplied,
                             int* code) {
    if (length == 0) return report(false, code, kErrInformation);
    // The frame is sized for the largest length, 255, plus the 4-byte header.
    uint8_t frame[4 + 255];
    frame[0] = kMemoryFrame;
    frame[1] = static_cast<uint8_t>(address >> 8);
    frame[2] = static_cast<uint8_t>(address & 0xFF);
    frame[3] = length;
    // Missing data is padded with 0xFF. With length 32 and `supplied` 20, bytes 20 to 31 go out as
    // 0xFF. A null `data` sends all 0xFF.
    for (size_t i = 0; i < length; ++i) frame[4 + i] = (data && i < supplied) ? data[i] : 0xFF;
    // writeBytes discards what was received before it sends.
    bool ok = writeBytes(frame, 4u + length);
    // The ACK is awaited under the mode time-out whatever the time-out was before, and that
    // time-out stays in force afterwards.
    setReadTimeout(kModeReadTimeout);
    return report(ok && expectAck(), code, kErrInformation);
}

// ---------------------------------------------------------------- information

bool CRadioLink::readVersion(VersionText& version, int* code) {
    bool ok = writeByte(kReadVersion) && readBytes(version.data(), version.size());
    if (ok) {
        // The radio gets 250 ms before the ACK and 50 ms before its own ACK is read. `ok` is
        // reassigned, so only a failed write skips expectAck.
        pause(250);
        ok = writeByte(kAck);
        pause(50);
        ok = ok && expectAck();
    }
    return report(ok, code, kErrInformation);
}

bool CRadioLink::readChecksum(std::array<uint8_t, 2>& checksum, int* code) {
    bool ok = writeByte(kReadChecksum);
    // The 400 ms pause comes before the two checksum bytes are read. A failed command byte skips
    // both the pause and the read.
    if (ok) pause(400);
    ok = ok && readBytes(checksum.data(), checksum.size()) && expectAck();
    return report(ok, code, kErrInformation);
}

bool CRadioLink::readSerialBlock(std::array<uint8_t, 32>& block, int* code) {
    uint8_t reply[34];
    bool ok = writeText(kReadSerialBlock) && readBytes(reply, sizeof reply) && sendAckExpectAck();
    if (ok) {
        uint8_t sum = 0;
        // The 32 data bytes are summed modulo 256, and the total must equal the last reply byte.
        // The handshake has already been completed by then, so a rejected block was still
        // acknowledged.
        for (size_t i = 1; i <= 32; ++i) sum = static_cast<uint8_t>(sum + reply[i]);
        ok = reply[0] == 'U' && reply[33] == sum;
    }
    if (ok) std::copy(reply + 1, reply + 33, block.begin());
    return report(ok, code, kErrInformation);
}

bool CRadioLink::read32(uint32_t& value, int* code) {
    uint8_t reply[4];
    bool ok = writeByte(kRead32) && readBytes(reply, sizeof reply) && sendAckExpectAck();
    // The bytes are little-endian: 01 02 03 04 gives 0x04030201.
    if (ok)
        value = uint32_t(reply[0]) | uint32_t(reply[1]) << 8 | uint32_t(reply[2]) << 16 |
                uint32_t(reply[3]) << 24;
    return report(ok, code, kErrInformation);
}

PasswordResult CRadioLink::oneByteVerdict() {
    uint8_t b = 0;
    // No byte means a link failure, ACK means accepted, and any other byte means refused.
    if (!readBytes(&b, 1)) return kPasswordLinkFailure;
    return b == kAck ? kPasswordAccepted : kPasswordRefused;
}

PasswordResult CRadioLink::checkPassword(PasswordKind kind, std::string_view text) {
    uint8_t frame[7];
    frame[0] = kind == PasswordKind::read ? kReadPassword : kOverwritePassword;
    // A shorter text is padded with 0xFF up to six bytes. The characters are sent as raw bytes,
    // without conversion.
    for (size_t i = 0; i < 6; ++i) frame[1 + i] = i < text.size() ? uint8_t(text[i]) : 0xFF;
    if (!writeBytes(frame, sizeof frame)) return kPasswordLinkFailure;
    return oneByteVerdict();
}

PasswordResult CRadioLink::changeSecurityCode(const SecurityCode& oldCode,
                                              const SecurityCode& newCode) {
    // The 13-byte frame is the command, the six old bytes, then the six new bytes. It goes out
    // after a 50 ms busy wait.
    busyWait(50);
    uint8_t frame[13];
    frame[0] = kChangeSecurityCode;
    std::copy(oldCode.begin(), oldCode.end(), frame + 1);
    std::copy(newCode.begin(), newCode.end(), frame + 7);
    if (!writeBytes(frame, sizeof frame)) return kPasswordLinkFailure;
    return oneByteVerdict();
}

bool CRadioLink::readFlashVersion(VersionText& version, int* code) {
    bool ok =
        writeByte(kFlashVersion) && readBytes(version.data(), version.size()) && sendAckExpectAck();
    return report(ok, code, kErrInformation);
}

bool CRadioLink::flashExchange(std::span<const uint8_t> bytes, uint32_t pauseMs,
                               std::span<uint8_t> reply, bool ackFirst, int* code) {
    bool ok = writeBytes(bytes.data(), bytes.size());
    if (ok) pause(pauseMs);
    // An empty reply span skips the read, so the call succeeds once the write succeeds.
    if (ok && !reply.empty()) ok = readBytes(reply.data(), reply.size()) && (!ackFirst || reply[0] == kAck);
    return report(ok, code, kErrInformation);
}

// ---------------------------------------------------------------- test and tuning

bool CRadioLink::sendExpectAck(std::initializer_list<uint8_t> bytes) {
    return writeBytes(bytes.begin(), bytes.size()) && expectAck();
}

bool CRadioLink::sendThenExpectAck(std::initializer_list<uint8_t> first,
                                   std::initializer_list<uint8_t> second) {
    return writeBytes(first.begin(), first.size()) && writeBytes(second.begin(), second.size()) &&
           expectAck();
}

bool CRadioLink::ackAfterPause(uint32_t ms) {
    pause(ms);
    return sendAckExpectAck();
}

bool CRadioLink::readAdjustmentTable(std::array<uint8_t, kAdjustmentTableSize>& table, int* code) {
    bool ok = writeByte(0x05);
    size_t at = 0;
    // The table arrives in three parts of 110, 120 and 121 bytes, which fill all 351. Each part is
    // followed by a 250 ms pause and an ACK exchange. After the first failure the remaining reads
    // are skipped, but `at` keeps advancing.
    for (size_t part : {110u, 120u, 121u}) {
        ok = ok && readBytes(table.data() + at, part) && ackAfterPause(250);
        at += part;
    }
    return report(ok, code, kErrCommand);
}

bool CRadioLink::readPointValues(size_t count, std::vector<uint16_t>& values, int* code) {
    values.clear();
    std::vector<uint8_t> reply(count * 2);
    // A read longer than the receive queue cannot arrive in one piece.
    bool ok = count > 0 && reply.size() <= kTransmitBufferSize && writeByte(0x07) &&
              readBytes(reply.data(), reply.size()) && sendAckExpectAck();
    if (ok)
        for (size_t i = 0; i < count; ++i)
            values.push_back(static_cast<uint16_t>(reply[2 * i] | reply[2 * i + 1] << 8));
    return report(ok, code, kErrCommand);
}

bool CRadioLink::transmit(bool on, int* code) {
    bool ok = writeByte(0x08) && writeByte(on ? kOn : kOff);
    // The ACK gets 800 ms. Afterwards the mode time-out is set, even if another time-out was in
    // force before the call.
    setReadTimeout(800);
    if (ok) pause(100);
    ok = ok && expectAck();
    setReadTimeout(kModeReadTimeout);
    return report(ok, code, kErrCommand);
}

bool CRadioLink::testTone(bool on, int* code) {
    bool ok = writeByte(0x6D) && writeByte(on ? kOn : kOff);
    setReadTimeout(800);
    ok = ok && expectAck();
    setReadTimeout(kModeReadTimeout);
    return report(ok, code, kErrCommand);
}

bool CRadioLink::squelchLevel(uint8_t level, int* code) {
    return report(sendExpectAck({0x0C, level}), code, kErrCommand);
}

bool CRadioLink::testChannel(uint8_t channel, std::array<uint8_t, 8>& reply, int* code) {
    const uint8_t request[2] = {0x10, channel};
    uint8_t verdict = 0;
    bool ok = writeBytes(request, 2) && readBytes(reply.data(), reply.size()) && writeByte(kAck) &&
              readBytes(&verdict, 1) && (verdict == kAck || verdict == kNak);
    // The one command whose handshake takes either answer byte.
    return report(ok, code, kErrInformation);
}

bool CRadioLink::testSignalling(uint8_t kind, int* code) {
    return report(sendExpectAck({0x11, kind}), code, kErrCommand);
}

bool CRadioLink::volumeLevel(uint8_t level, int* code) {
    return report(sendExpectAck({0x21, 0x20, level}), code, kErrCommand);
}

bool CRadioLink::volumeUp(int* code) {
    return report(sendExpectAck({0x21, 0x0A}), code, kErrCommand);
}

bool CRadioLink::volumeDown(int* code) {
    return report(sendExpectAck({0x21, 0x0B}), code, kErrCommand);
}

bool CRadioLink::bandwidth(uint8_t command, int* code) {
    return report(sendExpectAck({command}), code, kErrCommand);
}

bool CRadioLink::selectPoint(uint8_t point, int* code) {
    return report(sendExpectAck({point, kOn}), code, kErrCommand);
}

bool CRadioLink::releasePoint(uint8_t point, int* code) {
    return report(sendExpectAck({point, kOff}), code, kErrCommand);
}

bool CRadioLink::readLiveValue(uint8_t point, uint16_t& value, int* code) {
    const uint8_t request[2] = {point, 0x0A};
    uint8_t reply[2];
    bool ok = writeBytes(request, 2) && readBytes(reply, 2) && sendAckExpectAck();
    // The live value arrives low byte first.
    if (ok) value = static_cast<uint16_t>(reply[0] | reply[1] << 8);
    return report(ok, code, kErrCommand);
}

bool CRadioLink::transmitPower(int level, int* code) {
    // A level of 1 sends kOff; any other level sends kOn.
    return report(sendThenExpectAck({0x75}, {uint8_t(level == 1 ? kOff : kOn)}), code, kErrCommand);
}

bool CRadioLink::compander(bool on, int* code) {
    return report(sendThenExpectAck({0xA2}, {on ? kOn : kOff}), code, kErrCommand);
}

bool CRadioLink::mskBaudRate(int rate, int* code) {
    // A rate of 1 sends 0x86; any other value sends 0x85.
    return report(sendExpectAck({uint8_t(rate == 1 ? 0x86 : 0x85)}), code, kErrCommand);
}

bool CRadioLink::setPointValue(uint8_t point, uint16_t value, int* code) {
    // The value goes out low byte first, after the point and 0x20.
    const uint8_t request[4] = {point, 0x20, static_cast<uint8_t>(value & 0xFF),
                                static_cast<uint8_t>(value >> 8)};
    bool ok = writeBytes(request, 4);
    setReadTimeout(kModeReadTimeout);
    return report(ok && expectAck(), code, kErrCommand);
}

bool CRadioLink::autoAdjustPoint(uint8_t point, int* code) {
    ReadTimeoutScope timeout(*this, kLongMeasurementMs);
    uint8_t reply[3];
    const uint8_t request[2] = {point, 0x54};
    // The reply is two result bytes and an ACK. Only after a full success are the result bytes
    // kept in adjustmentResult_, which storeAdjustmentResult sends back later. Before any
    // successful adjustment that store holds zeros.
    bool ok = writeBytes(request, 2) && writeByte(kOn) && readBytes(reply, 3) && reply[2] == kAck;
    if (ok) std::copy(reply, reply + 2, adjustmentResult_.begin());
    return report(ok, code, kErrCommand);
}

bool CRadioLink::storeAdjustmentResult(uint8_t point, int* code) {
    ReadTimeoutScope timeout(*this, kStoreResultMs);
    const uint8_t request[2] = {point, 0x54};
    // The stored result follows the 0x1C command. It is the pair from the last successful
    // autoAdjustPoint, whatever point that was for.
    bool ok = writeBytes(request, 2) && writeByte(0x1C) &&
              writeBytes(adjustmentResult_.data(), adjustmentResult_.size()) && expectAck();
    return report(ok, code, kErrCommand);
}

bool CRadioLink::autoMeasure(int* code) {
    ReadTimeoutScope timeout(*this, kLongMeasurementMs);
    uint8_t reply[21];
    const uint8_t request[2] = {0xD8, 0x54};
    // The 20 measurement bytes and a closing ACK are awaited for up to two minutes. Success keeps
    // the bytes in measurementResult_. writeMeasurement sends the array its caller passes, not
    // this store.
    bool ok = writeBytes(request, 2) && writeByte(kOn) && readBytes(reply, 21) && reply[20] == kAck;
    if (ok) std::copy(reply, reply + 20, measurementResult_.begin());
    return report(ok, code, kErrCommand);
}

bool CRadioLink::writeMeasurement(const std::array<uint8_t, 20>& measurement, int* code) {
    ReadTimeoutScope timeout(*this, kStoreResultMs);
    const uint8_t request[2] = {0xD8, 0x54};
    bool ok = writeBytes(request, 2) && writeByte(0x1C) &&
              writeBytes(measurement.data(), measurement.size()) && expectAck();
    return report(ok, code, kErrCommand);
}

bool CRadioLink::cancelMeasurement(int* code) {
    // The cancel command is sent under the time-out already in force, not the measurement's two
    // minutes.
    return report(sendThenExpectAck({0xD8, 0x54}, {kOff}), code, kErrCommand);
}

}  // namespace dlu
