#pragma once
// Test mode over the link: the entry (tuning mode, the identity checks, the
// test-frequency block compared with the radio's), the test channels the
// image defines, and the session that sends every setting at once. The
// session never leaves the transmitter keyed: every command but transmit on
// is preceded by transmit off, and every way out (close, a failed command,
// the session's destruction) sends transmit off before the end command.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "link/radio_link.h"
#include "model/message.h"
#include "model/radio_data.h"
#include "service/adjustment_items.h"

namespace dlu {

constexpr int kTestChannelsOffset = 0x1C70;
constexpr int kTestChannelsSize = 128;
constexpr int kTestChannelCount = 16;

// A test channel (1..16) is defined when the first byte of both its receive
// and its transmit frequency is set.
bool testChannelDefined(std::span<const uint8_t> image, int channel);
// The first defined channel, 0 when none is.
int firstTestChannel(std::span<const uint8_t> image);
// The next defined channel from `channel` upward (step +1) or downward (-1),
// wrapping 16 -> 1 and 1 -> 16; `channel` itself when no other is defined.
// At most 16 steps.
int stepTestChannel(std::span<const uint8_t> image, int channel, int step);
// The highest test signalling number: 18 with image type code 2, else 17.
int testSignallingMax(int typeCode);
// The receive and transmit tone text IDs of test signalling `number`; a few
// depend on the decimal separator the user's locale writes.
std::array<uint32_t, 2> testSignallingTexts(int number, int typeCode, char decimal);

// The service procedures' own code for an image without a test channel;
// composeServiceMessage words it, and every link code as the link table does.
constexpr int kErrNoTestChannel = 301;
bool composeServiceMessage(int code, Message& holder, const CCommPort& port);

// The settings the Test Mode dialog keeps.
struct TestSettings {
    int channel = 1;     // 1..16
    int signalling = 1;  // 1..17 (18)
    int bandwidth = 1;   // 1 wide, 0 narrow, 2 the type-2 choice
    int mskRate = 0;     // 0 or 1
    int squelch = 5;     // 0..9
    int power = 0;       // 0 low, 1 high
    bool compander = false;
    int volume = 16;  // 0..31
};

// The bandwidth command of a bandwidth choice.
uint8_t bandwidthCommand(int bandwidth);

enum class TestSetting { channel, signalling, bandwidth, mskRate, squelch, power, compander, volume,
                         volumeUp, volumeDown };

// Opens the port, enters tuning mode and checks the radio against the image.
// On failure the port is closed and `code` holds the link error code (also
// kErrNoTestChannel when the image defines no test channel: the port is
// then not opened at all).
bool enterTestMode(CRadioLink& link, const CRadioData& image, int& code);

class CTestModeSession {
  public:
    // The link has entered test mode (enterTestMode).
    explicit CTestModeSession(CRadioLink& link);
    ~CTestModeSession() { close(); }
    CTestModeSession(const CTestModeSession&) = delete;
    CTestModeSession& operator=(const CTestModeSession&) = delete;

    TestSettings settings;
    AdjustmentTable table{};

    // Each returns false on a link failure, with `code` set; the session is
    // then closed (transmit off, end, port closed).
    bool readTable();
    // Dialog start: the table, the volume from its last byte, then every
    // setting in the dialog's order.
    bool start();
    bool sendAll();
    bool send(TestSetting which);
    bool setTransmit(bool on);
    bool transmitting() const { return keyed_; }
    bool open() const { return open_; }
    int code = 0;

    // Transmit off when keyed, then the end command, then the port closed.
    void close();
    // A link failure with code `c`: closes the session; returns false.
    bool fail(int c);
    // The link, for the Tuning dialog that runs inside the session.
    CRadioLink& link() { return link_; }

  private:
    bool keyOff();
    CRadioLink& link_;
    bool keyed_ = false;
    bool open_ = true;
};

}  // namespace dlu
