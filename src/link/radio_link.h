#pragma once
// The radio's serial protocol: mode entry with the baud-rate search, the
// identification exchange that sets the transmission mask, memory frames,
// information and password commands, and the test and tuning commands.
// Every operation returns success; on failure it stores its link error code
// in `code` when the caller passes one.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "link/comm_port.h"
#include "link/link_errors.h"

namespace dlu {

enum class LinkMode { none, program, tuning, flash };

// Results of the password and security-code commands.
enum PasswordResult : int { kPasswordAccepted = 0, kPasswordLinkFailure = 1, kPasswordRefused = 2 };
enum class PasswordKind { read, overwrite };

using IdentAnswer = std::array<uint8_t, 40>;
using VersionText = std::array<uint8_t, 10>;
using SecurityCode = std::array<uint8_t, 6>;

class CRadioLink : public CCommPort {
  public:
    static constexpr size_t kAdjustmentTableSize = 110 + 120 + 121;
    static constexpr uint32_t kModeReadTimeout = 500;

    CRadioLink(SerialDevice& device, LinkClock& clock);

    // Called where the link waits long enough that the windows need painting:
    // before each baud rate of the search (and by the procedures between blocks).
    void setMessagePump(std::function<void()> pump) { pump_ = std::move(pump); }
    void processMessages();

    // --- modes and handshakes
    bool openPort(int* code = nullptr);
    bool closePort(int* code = nullptr);
    bool enterProgramMode(int* code = nullptr);
    bool enterTuningMode(int* code = nullptr);
    bool enterFlashMode(int* code = nullptr);
    // The mode entered last and not yet ended.
    LinkMode mode() const { return mode_; }
    bool identify(IdentAnswer& answer, int* code = nullptr);
    // "E", then ACK; without an ACK once more at 9600 baud.
    bool end(int* code = nullptr);
    bool sendAckExpectAck(int* code = nullptr);
    bool expectAck(int* code = nullptr);

    // --- memory
    // One 64-byte block of the image read. A reply that is not a memory frame
    // gives 64 bytes of 0xFF and sets `noData`; a memory frame for another
    // address or length fails.
    bool readImageBlock(uint16_t address, std::span<uint8_t, 64> data, int* code = nullptr,
                        bool* noData = nullptr);
    // The counted small read (length 1 to 255): `data` gets `length` bytes.
    bool readSmall(uint16_t address, uint8_t length, std::vector<uint8_t>& data,
                   int* code = nullptr);
    // Request, 4-byte header, `length` bytes; no acknowledgement exchanged.
    bool plainRead(uint16_t address, uint8_t length, uint8_t* data, int* code = nullptr);
    // One write frame of `length` bytes (1 to 255); bytes beyond `supplied`
    // are sent as 0xFF. Leaves the read time-out at 500 ms.
    bool writeMemory(uint16_t address, uint8_t length, const uint8_t* data, size_t supplied,
                     int* code = nullptr);

    // --- information (program mode)
    bool readVersion(VersionText& version, int* code = nullptr);
    bool readChecksum(std::array<uint8_t, 2>& checksum, int* code = nullptr);
    // Only a block that starts with "U" and carries the right sum is taken.
    bool readSerialBlock(std::array<uint8_t, 32>& block, int* code = nullptr);
    bool read32(uint32_t& value, int* code = nullptr);
    // Password characters beyond six are not sent.
    PasswordResult checkPassword(PasswordKind kind, std::string_view text);
    PasswordResult changeSecurityCode(const SecurityCode& oldCode, const SecurityCode& newCode);

    // --- flash mode
    bool readFlashVersion(VersionText& version, int* code = nullptr);
    // One flash command or record frame: sends `bytes`, pauses `pauseMs`
    // while the radio works, then reads `reply.size()` bytes (none for an
    // empty reply); with `ackFirst` the first of them must be ACK.
    bool flashExchange(std::span<const uint8_t> bytes, uint32_t pauseMs, std::span<uint8_t> reply,
                       bool ackFirst, int* code = nullptr);

    // --- test and tuning commands (tuning mode)
    bool readAdjustmentTable(std::array<uint8_t, kAdjustmentTableSize>& table, int* code = nullptr);
    bool readPointValues(size_t count, std::vector<uint16_t>& values, int* code = nullptr);
    bool transmit(bool on, int* code = nullptr);
    bool testTone(bool on, int* code = nullptr);
    bool squelchLevel(uint8_t level, int* code = nullptr);
    bool testChannel(uint8_t channel, std::array<uint8_t, 8>& reply, int* code = nullptr);
    bool testSignalling(uint8_t kind, int* code = nullptr);
    bool volumeLevel(uint8_t level, int* code = nullptr);
    bool volumeUp(int* code = nullptr);
    bool volumeDown(int* code = nullptr);
    bool bandwidth(uint8_t command, int* code = nullptr);  // 0x46, 0x47 or 0x4C
    bool selectPoint(uint8_t point, int* code = nullptr);
    bool releasePoint(uint8_t point, int* code = nullptr);
    bool readLiveValue(uint8_t point, uint16_t& value, int* code = nullptr);
    bool transmitPower(int level, int* code = nullptr);  // 1 high, 0 low
    bool compander(bool on, int* code = nullptr);
    bool mskBaudRate(int rate, int* code = nullptr);  // 1 or 0
    bool setPointValue(uint8_t point, uint16_t value, int* code = nullptr);
    bool autoAdjustPoint(uint8_t point, int* code = nullptr);
    bool storeAdjustmentResult(uint8_t point, int* code = nullptr);
    bool autoMeasure(int* code = nullptr);
    bool writeMeasurement(const std::array<uint8_t, 20>& measurement, int* code = nullptr);
    bool cancelMeasurement(int* code = nullptr);

    // The result store, kept between commands.
    const std::array<uint8_t, 2>& adjustmentResult() const { return adjustmentResult_; }
    const std::array<uint8_t, 20>& measurementResult() const { return measurementResult_; }

  private:
    enum class Entry { program, tuning, flash };
    bool enterMode(Entry entry);
    bool ackAfterPause(uint32_t ms);
    bool sendExpectAck(std::initializer_list<uint8_t> bytes);
    bool sendThenExpectAck(std::initializer_list<uint8_t> first,
                           std::initializer_list<uint8_t> second);
    bool waitForBytes(int count);
    bool requestMemory(uint16_t address, uint8_t length);
    PasswordResult oneByteVerdict();

    std::function<void()> pump_;
    LinkMode mode_ = LinkMode::none;
    std::array<uint8_t, 2> adjustmentResult_{};
    std::array<uint8_t, 20> measurementResult_{};
};

// Ends the link on every way out of a radio procedure: the end command when a
// mode was entered and not ended, then the port closed.
class LinkSession {
  public:
    explicit LinkSession(CRadioLink& link) : link_(link) {}
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;
    ~LinkSession() { finish(); }
    void finish() {
        if (link_.mode() != LinkMode::none) link_.end();
        if (link_.isOpen()) link_.closePort();
    }

  private:
    CRadioLink& link_;
};

}  // namespace dlu
