#pragma once
// CRadioSim: the radio's side of the programming link, as a pure state
// machine. Line bytes go in together with the line speed they arrived at;
// line bytes come out in chunks, each tagged with the speed the radio sends
// it at. No I/O and no clock: the pseudo-terminal loop does the timing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "link/link_protocol.h"

namespace dlu::sim {

constexpr int kMemorySize = 8192;
using Memory = std::array<uint8_t, kMemorySize>;
// The radio's flash memory: 1 MB, erased (0xFF) at power-on. Flash record
// frames address it with 3 bytes.
constexpr uint32_t kFlashSize = 0x100000;

// The protocol bytes are the program's own.
using proto::kAck;
using proto::kNak;

// Faults the radio can be told to show; counters are 1-based over the run.
struct Faults {
    std::set<int> silentBauds;     // no-answer-at: nothing is heard or sent at these line speeds
    std::set<int> dropFrames;      // drop-reply: memory frames that get no answer
    std::set<int> badBlocks;       // bad-block: read requests answered without 0x57
    std::set<int> droppedReads;    // drop-read: read requests that get no answer
    std::set<int> emptyAddresses;  // empty-block: memory addresses no read request reveals
    std::set<int> corruptAddresses;  // corrupt-byte: memory addresses stored wrongly when written
    std::set<int> brokenEntries;   // broken-entry: mode entries answered by half a handshake
    bool refusePasswords = false;
    bool badSerialChecksum = false;  // bad-serial-checksum: the serial block's sum is off by one
    int slowMs = 0;                  // every reply starts this much later
    // Counted over the replies of the link modes (program, tuning, flash),
    // from 1; 0: never.
    int garbageFrom = 0;       // garbage: from this reply on, noise of the reply's length
    int shortGarbageFrom = 0;  // short-garbage: from this reply on, one byte of noise
    int wrongSpeedFrom = 0;    // wrong-speed: from this reply on, sent at another line speed
    int hangUpAt = 0;          // hang-up: the line closes instead of this reply
    int closeAfter = 0;              // hang up on this memory frame (0: never)
    // Flash record frames, counted from 1 over the run.
    std::set<int> refusedRecords;  // refuse-record: answered NAK, nothing stored
    std::set<int> droppedRecords;  // drop-record: no answer, nothing stored
    std::set<int> resetRecords;    // reset-at-record: the radio restarts instead of storing it
};

struct RadioConfig {
    std::vector<int> idleBauds{9600};       // speeds at which mode names are heard
    std::string version = "V2.08.05";       // 10-byte firmware version text
    std::string flashVersion = "V1.05.00";  // 1.09 and later restart after 0x09
    int voiceLanguage = 1;                  // reply of the voice language query
    std::string serial = "SIM00000001";
    std::string modelName;      // serial block name; empty: from the identity
    std::string nameSuffix;     // serial block model-name suffix
    int checksum = -1;          // -1: 16-bit sum of the memory
    uint32_t voltage = 0x0258;  // reply of 0x7D
    Faults faults;
};

// One reply as it goes onto the line.
struct Chunk {
    std::vector<uint8_t> bytes;  // line bytes, masked already
    int baud = 0;                // the radio's speed when it sends them
    int thinkMs = 0;             // the radio's own working time before the first byte
    int lateMs = 0;              // extra delay of the slow fault
};

enum class LinkMode { idle, program, tuning, flash };

class CRadioSim {
  public:
    CRadioSim(const RadioConfig& config, const Memory& memory);

    // One byte from the line, received while the line ran at lineBaud.
    void receive(uint8_t lineByte, int lineBaud);
    std::vector<Chunk> takeOutput();

    // Set when the close-after fault fired: the line is to be dropped.
    bool hungUp() const { return hungUp_; }

    LinkMode mode() const { return mode_; }
    int radioBaud() const;  // the speed the radio listens and sends at now
    uint8_t mask() const { return mask_; }
    const Memory& memory() const { return memory_; }
    const std::array<uint8_t, 351>& adjustmentTable() const { return table_; }
    const std::vector<uint8_t>& flash() const { return flash_; }
    bool transmitting() const { return transmitting_; }
    // Times the link ended (end command, lost mode) with the transmitter keyed.
    int endsWhileKeyed() const { return endsWhileKeyed_; }

    // The test and tuning state for --dump-state: what the radio was last
    // told, the transmitter, the selected point and the adjustment table.
    struct TestState {
        int channel = 0, signalling = 0, squelch = -1, volume = 0;
        int power = -1, compander = -1, mskRate = -1, testTone = 0;
    };
    const TestState& testState() const { return test_; }
    std::string stateText() const;

    // Every decoded frame and every refusal, in words a technician reads.
    std::function<void(const std::string&)> log;

    static constexpr int kProgramBaud = proto::kProgramBaud;
    static constexpr int kTuningBaud = proto::kTuningBaud;
    static constexpr int kFlashBaud = proto::kFlashBaud;

    // Identification answer bytes 24..35: their sum enters the mask.
    using MaskKey = std::array<uint8_t, proto::kMaskSumCount>;
    static const MaskKey kMaskKey;

  private:
    enum class Stage {
        idle,
        awaitIdRequest,  // mode entered, waiting for 0x02 in plain bytes
        awaitClock,
        awaitIdAck,
        ready,     // masked commands
        awaitAck,  // a reply went out that the program acknowledges
    };
    // What follows the program's ACK after a reply.
    enum class AfterAck { ack, tablePart2, tablePart3 };

    void hearAt(uint8_t b, int lineBaud);
    void hearIdle(uint8_t b);
    void enterMode(LinkMode m);
    void dropToIdle(const char* why);
    void handleCommandByte(uint8_t b);
    // Returns true when pending_ held one whole command and it was handled.
    bool tryProgramCommand();
    bool tryTuningCommand();
    bool tryFlashCommand();
    bool newFlashRadio() const;
    bool lateRestartCommand(uint8_t b) const;
    bool hasChecksumCommand() const;
    bool tryCommonCommand(bool& unknown);
    bool tryPointCommand(bool& unknown);
    void resetAdjustmentTable();  // the factory alignment

    void readFrame();
    void writeFrame();
    // The close-after and drop-reply faults of a memory frame (`what` names
    // it in the log): true when the frame gets no answer.
    bool frameFault(const std::string& what);
    void checkPassword(int kind);
    void changeSecurityCode();
    void sendAdjustmentPart(int part, bool leadingAck);

    void send(std::vector<uint8_t> payload, int thinkMs = 0);  // masked reply
    void sendPlain(std::vector<uint8_t> bytes, int baud, int thinkMs = 0);
    void reply(uint8_t b) { send({b}); }
    void expectAck(AfterAck next = AfterAck::ack);
    void note(const std::string& text);
    bool silentAt(int baud) const { return config_.faults.silentBauds.count(baud) != 0; }

    bool readLocked() const;
    bool writeLocked() const;
    bool messageLocked() const;
    // The message code's say over a write of [address, last]: nullopt when
    // the write touches neither the message lines nor the code.
    std::optional<bool> messageWriteAllowed(int address, int last) const;
    bool readAllowed(int address, int length) const;
    bool writeAllowed(int address, const std::vector<uint8_t>& data) const;

    // Tuning points.
    // The adjustment item a point code belongs to at the current bandwidth.
    int itemOfPoint(uint8_t code) const;
    int pointOffset(uint8_t code) const;
    uint16_t tableValue(int offset) const;
    void setTableValue(int offset, uint16_t value);

    RadioConfig config_;
    Memory memory_;
    std::array<uint8_t, 351> table_{};

    LinkMode mode_ = LinkMode::idle;
    Stage stage_ = Stage::idle;
    AfterAck afterAck_ = AfterAck::ack;
    uint8_t mask_ = 0;
    uint8_t clock_ = 0;
    std::string heard_;             // the last bytes heard while idle
    int heardBaud_ = 0;             // the line speed they came at
    std::vector<uint8_t> pending_;  // unmasked bytes of the command being received
    std::vector<Chunk> out_;

    bool readUnlocked_ = false;
    bool writeUnlocked_ = false;
    bool messageUnlocked_ = false;
    int memoryFrames_ = 0;
    int modeReplies_ = 0;
    int readRequests_ = 0;
    int modeEntries_ = 0;
    bool hungUp_ = false;

    // Tuning state.
    int selectedItem_ = -1;  // adjustment item of the selected point, -1 none
    uint8_t selectedCode_ = 0;
    int bandwidth_ = 0x46;
    bool transmitting_ = false;
    int endsWhileKeyed_ = 0;
    TestState test_;
    uint16_t adjustmentResult_ = 0;
    int flashRecords_ = 0;       // since the last begin-writing command
    int flashRecordFrames_ = 0;  // over the run, for the record faults
    bool flashWriting_ = false;  // between begin writing (0x15, 0x14) and finish (0x13)
    std::vector<uint8_t> flash_ = std::vector<uint8_t>(kFlashSize, 0xFF);
    void flashRecord();
};

// "V2.08.05" -> 10 bytes, 0xFF filled.
std::vector<uint8_t> fixedText(const std::string& text, size_t length);

}  // namespace dlu::sim
