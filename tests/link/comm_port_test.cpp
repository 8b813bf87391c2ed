// The serial port's own rules, against a scripted port.

#include "link/comm_port.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fake_serial.h"
#include "link/line_settings.h"
#include "link/link_errors.h"
#include "link/port_probe.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {
namespace {

using test::Bytes;
using test::FakeClock;
using test::FakeSerial;

// Port 9 keeps the plain name, and from port 10 on the name takes the device namespace prefix; in
// the C++ literal each backslash is doubled, so the expected text is \\.\COM10.
TEST(PortNames, WindowsNamesUseTheDeviceNamespaceFromCom10) {
    EXPECT_EQ(windowsComPortName(9), "COM9");
    EXPECT_EQ(windowsComPortName(10), "\\\\.\\COM10");
}

// With an empty name the number picks /dev/ttyS(number-1), so 3 gives /dev/ttyS2; a bare name gets
// /dev/ in front, and a name containing a slash, relative or absolute, is used exactly as given.
TEST(PortNames, DevicePathsFromNumberOrName) {
    struct Case {
        int number;
        const char* name;
        const char* path;
    } cases[] = {
        {1, "", "/dev/ttyS0"},
        {3, "", "/dev/ttyS2"},
        {1, "ttyUSB0", "/dev/ttyUSB0"},
        {1, "/dev/pts/7", "/dev/pts/7"},
        {1, "serial/by-id/usb-x", "serial/by-id/usb-x"},
    };
    for (const Case& c : cases) EXPECT_EQ(portDevicePath(c.number, c.name), c.path) << c.name;
}

// Number 0 is accepted but leaves the stored number at 4, while 256 is refused; renaming an open
// port closes and reopens it under the new path, so opens reaches 2 and the port stays open.
TEST(PortNames, NumberZeroChangesNothingAndAnOpenPortIsReopened) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    EXPECT_TRUE(port.setPortNumber(4));
    EXPECT_TRUE(port.setPortNumber(0));
    EXPECT_EQ(port.portNumber(), 4);
    EXPECT_FALSE(port.setPortNumber(256));
    ASSERT_TRUE(port.open());
    EXPECT_TRUE(port.setPortName("ttyUSB1"));
    EXPECT_EQ(dev.openedName, "/dev/ttyUSB1");
    EXPECT_EQ(dev.opens, 2);
    EXPECT_TRUE(port.isOpen());
}

// Blanks are stripped from the whole settings text, lineTail keeps everything from the first
// comma, and withBaud puts a new speed in front of such a tail.
TEST(LineSettingsText, BlanksAreRemovedAndTheTailKept) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    port.setLineSettings(" 9600 , N , 8 , 2 ");
    EXPECT_EQ(port.lineSettings(), "9600,N,8,2");
    EXPECT_EQ(lineTail(port.lineSettings()), ",N,8,2");
    EXPECT_EQ(withBaud(19200, ",N,8,2"), "19200,N,8,2");
    auto line = parseLineSettings("4800,E,7,1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->baud, 4800u);
    EXPECT_EQ(line->parity, 'E');
    EXPECT_EQ(line->dataBits, 7);
    EXPECT_EQ(line->stopBits, 1);
    // Each rejected text breaks one rule: exactly four fields, a nonzero numeric speed, a known
    // parity letter, at most 8 data bits and 1 or 2 stop bits.
    for (const char* bad : {"", "9600", "9600,N,8", "x,N,8,2", "9600,Q,8,2", "9600,N,9,2",
                            "9600,N,8,3", "0,N,8,2", "9600,N,8,2,1"})
        EXPECT_FALSE(parseLineSettings(bad)) << bad;
}

// Every failure after the port was opened leaves it closed: a half-set port
// would talk at the wrong speed and block the next open.
TEST(Open, AFailedSettingStepClosesThePortAgain) {
    // Each case spoils exactly one step of the open sequence, either through a failure flag on the
    // device or, for the settings text, with a three-field text that cannot be parsed.
    struct Case {
        const char* what;
        void (*spoil)(FakeSerial&, CCommPort&);
    } cases[] = {
        {"queue sizes", [](FakeSerial& d, CCommPort&) { d.failQueues = true; }},
        {"line state", [](FakeSerial& d, CCommPort&) { d.failLine = true; }},
        {"settings text", [](FakeSerial&, CCommPort& p) { p.setLineSettings("9600,N,8"); }},
        {"modem lines", [](FakeSerial& d, CCommPort&) { d.modemLines = ModemLine::failed; }},
        {"time-outs", [](FakeSerial& d, CCommPort&) { d.failTimeouts = true; }},
    };
    // A fresh device, clock and port per case keeps one case's failure flag from leaking into the
    // next.
    for (const Case& c : cases) {
        FakeSerial dev;
        FakeClock clock;
        CCommPort port(dev, clock);
        c.spoil(dev, port);
        EXPECT_FALSE(port.open()) << c.what;
        EXPECT_FALSE(port.isOpen()) << c.what;
        // The device itself must be closed again, not only the port object's view of it.
        EXPECT_FALSE(dev.isOpen()) << c.what;
        // Every spoiled step reports the same kind and the same own text, whichever step failed.
        EXPECT_EQ(port.openError().kind, OpenFailure::other) << c.what;
        EXPECT_EQ(port.openError().detail, tx(kOwnPortRefusedSettings)) << c.what;
    }
}

TEST(Open, APortWithoutModemLinesOpens) {
    // Only ModemLine::failed blocks an open; a device that cannot drive DTR or RTS still opens.
    for (ModemLine lines : {ModemLine::ok, ModemLine::notSupported}) {
        FakeSerial dev;
        FakeClock clock;
        dev.modemLines = lines;
        CCommPort port(dev, clock);
        EXPECT_TRUE(port.setOpen(true));
        // An open applies the default speed 9600 once and a read time-out constant of 1000 ms.
        EXPECT_EQ(dev.bauds, std::vector<uint32_t>{9600});
        EXPECT_EQ(dev.timeouts, std::vector<uint32_t>{1000});
        // Asking for open on a port that is already open succeeds without opening the device a
        // second time.
        EXPECT_TRUE(port.setOpen(true));
        EXPECT_EQ(dev.opens, 1);
    }
}

TEST(Open, RefusalsAreExplainedInWordsATechnicianCanActOn) {
    FakeSerial dev;
    FakeClock clock;
    dev.refuseOpen = true;
    CCommPort port(dev, clock);
    port.setPortName("ttyUSB0");
    // A port that was never opened reports -1 waiting bytes rather than 0.
    EXPECT_EQ(port.bytesWaiting(), -1);
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    // The fake device answers a refused open with a busy error, and the port keeps that error for
    // later questions.
    EXPECT_EQ(port.openError().kind, OpenFailure::busy);

    std::string busy = describeOpenFailure(port.openError());
    EXPECT_NE(busy.find("/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(busy.find("ModemManager"), std::string::npos);
    std::string permission =
        describeOpenFailure({OpenFailure::permission, "/dev/ttyUSB0", "dialout", {}, {}});
    EXPECT_NE(permission.find("\"dialout\""), std::string::npos);
    EXPECT_NE(permission.find("log in again"), std::string::npos);
    std::string missing = describeOpenFailure({OpenFailure::missing, "/dev/ttyUSB3", {}, {}, {}});
    EXPECT_NE(missing.find("does not exist"), std::string::npos);
    std::string held = describeOpenFailure(
        {OpenFailure::busy, "/dev/ttyACM0", {}, {}, "ModemManager (process 812)"});
    EXPECT_NE(held.find("in use by ModemManager (process 812)"), std::string::npos) << held;
}

// What the system tells about one device, scripted.
struct FakeProbe : PortProbe {
    // By default the probed device exists, may be read and written, belongs to dialout and has no
    // known holder.
    bool present = true, access = true;
    std::string group = "dialout", holder;
    bool exists(const std::string&) override { return present; }
    bool mayReadWrite(const std::string&) override { return access; }
    std::string owningGroup(const std::string&) override { return group; }
    std::string holderOf(const std::string&) override { return holder; }
};

TEST(Open, ARefusalIsSortedByWhatTheSystemTells) {
    struct Case {
        const char* what;
        bool present, access;
        const char* holder;
        RefusalHint hint;
        OpenFailure kind;
        const char* group;        // expected
        const char* namedHolder;  // expected
    };
    // The device checks come before the driver's hint: a missing device gives missing, and a
    // present but inaccessible one gives permission with the group. With access, a named holder
    // makes it busy even when the driver gave no hint. Otherwise the hint decides, and without a
    // hint the result is other.
    const Case cases[] = {
        {"no device", false, false, "", RefusalHint::busy, OpenFailure::missing, "", ""},
        {"not the user's", true, false, "", RefusalHint::busy, OpenFailure::permission, "dialout",
         ""},
        {"held, holder found", true, true, "ModemManager (process 812)", RefusalHint::busy,
         OpenFailure::busy, "", "ModemManager (process 812)"},
        {"held, holder hidden", true, true, "", RefusalHint::busy, OpenFailure::busy, "", ""},
        {"open elsewhere, driver silent", true, true, "minicom (process 4711)", RefusalHint::none,
         OpenFailure::busy, "", "minicom (process 4711)"},
        {"driver says gone", true, true, "", RefusalHint::missing, OpenFailure::missing, "", ""},
        {"nothing known", true, true, "", RefusalHint::none, OpenFailure::other, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProbe probe;
        probe.present = c.present;
        probe.access = c.access;
        probe.holder = c.holder;
        // The driver's text is carried through unchanged as the detail in every case.
        const OpenError why = explainOpenRefusal("/dev/ttyACM0", c.hint, "refused", probe);
        EXPECT_EQ(why.kind, c.kind);
        EXPECT_EQ(why.device, "/dev/ttyACM0");
        // The group is filled in only for a permission failure, and the holder only when the probe
        // named one.
        EXPECT_EQ(why.group, c.group);
        EXPECT_EQ(why.holder, c.namedHolder);
        EXPECT_EQ(why.detail, "refused");
    }
}

// A procedure that cannot open the port says why below the general text.
TEST(Open, TheOpenPortMessageCarriesTheReason) {
    FakeSerial dev;
    FakeClock clock;
    dev.refuseOpen = true;
    CCommPort port(dev, clock);
    port.setPortName("/dev/ttyUSB0");
    ASSERT_FALSE(port.open());
    Message m;
    // For the open-port error the message's detail is taken from the port's last open failure.
    ASSERT_TRUE(composeLinkMessage(kErrOpenPort, m, port));
    EXPECT_EQ(m.textId, 10008010u);
    EXPECT_EQ(m.captionId, 10001029u);
    EXPECT_NE(m.detail.find("/dev/ttyUSB0 is in use"), std::string::npos) << m.detail;
    // The full message text puts the detail after a blank line, below the general text.
    EXPECT_NE(messageText(m).find("\n\n" + m.detail), std::string::npos);

    // Other failures have no port reason to add.
    Message other;
    // Error codes other than the open-port one leave the detail empty.
    ASSERT_TRUE(composeLinkMessage(kErrProgramMode, other, port));
    EXPECT_TRUE(other.detail.empty());
}

TEST(PortList, UsbSerialLinesCountEvenWithoutAUartType) {
    struct Case {
        PortKind kind;
        const char* path;
        bool usable;
    };
    // A port of kind other counts only when its path is a ttyACM or ttyUSB line; usbSerial, rs232
    // and pseudo-terminal ports count whatever their path.
    const Case cases[] = {
        {PortKind::other, "/dev/ttyACM0", true},  // CDC-ACM programming cable
        {PortKind::other, "/dev/ttyUSB1", true},  // adapter whose driver reports no UART type
        {PortKind::usbSerial, "/dev/serial/by-id/usb-cable", true},
        {PortKind::rs232, "/dev/ttyS0", true},
        {PortKind::pseudoTerminal, "/dev/pts/3", true},
        {PortKind::other, "/dev/ttyS1", false},  // a UART slot with no chip behind it
        {PortKind::other, "/dev/tty3", false},   // a virtual console
    };
    for (const Case& c : cases) EXPECT_EQ(isUsableSerialLine(c.kind, c.path), c.usable) << c.path;
}

// The mask is XORed into every byte written and read, but the clock byte goes out raw. For example
// 0x00 leaves as 0x5A, 0x52 as 0x08, the reply 0x5C reads back as 0x06, and the clock byte 0x33 is
// sent unchanged.
TEST(Transfer, MaskAppliesBothWaysButNotToTheClockByte) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    ASSERT_TRUE(port.open());
    port.setMask(0x5A);
    port.setClockByte(0x33);
    dev.replies = {{0x5A ^ 0x06, 0x5A ^ 0x41}};
    const uint8_t out[] = {0x00, 0x52};
    ASSERT_TRUE(port.writeBytes(out, 2));
    uint8_t in[2];
    ASSERT_TRUE(port.readBytes(in, 2));
    ASSERT_TRUE(port.writeClockByte());
    EXPECT_EQ(dev.sent, (Bytes{0x5A, 0x52 ^ 0x5A, 0x33}));
    EXPECT_EQ(in[0], 0x06);
    EXPECT_EQ(in[1], 0x41);
}

// Only 3 of the 4 bytes arrive, so the read fails and the buffer keeps the raw bytes, 0x10 and not
// 0x10^0x0F.
TEST(Transfer, AShortReadFailsAndLeavesTheBytesMasked) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    ASSERT_TRUE(port.open());
    port.setMask(0x0F);
    dev.rx = {0x10, 0x20, 0x30};
    uint8_t in[4] = {};
    EXPECT_FALSE(port.readBytes(in, 4));
    EXPECT_EQ(in[0], 0x10);
    EXPECT_EQ(in[2], 0x30);
}

// A write fails on a closed port, and one byte more than the transmit buffer fails with nothing
// sent, while exactly the buffer size goes through; a failing device write makes writeByte fail.
TEST(Transfer, WritesAreAllOrNothing) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    std::vector<uint8_t> big(CCommPort::kTransmitBufferSize + 1, 0x55);
    EXPECT_FALSE(port.writeBytes(big.data(), 4));  // closed
    ASSERT_TRUE(port.open());
    EXPECT_FALSE(port.writeBytes(big.data(), big.size()));
    EXPECT_TRUE(dev.sent.empty());
    EXPECT_TRUE(port.writeBytes(big.data(), big.size() - 1));
    dev.failWrite = true;
    EXPECT_FALSE(port.writeByte(1));
}

// Each trace line holds the clock time, the direction, the byte on the wire, and after "=" the
// byte before masking or after unmasking. So 0x50 under mask 0x01 is traced as 51 = 50 at time 0,
// and the reply 07 read 12 ms later as 07 = 06.
TEST(Trace, EveryByteIsWrittenWithTimeAndDirection) {
    FakeSerial dev;
    FakeClock clock;
    CCommPort port(dev, clock);
    std::string path = ::testing::TempDir() + "/dlu_trace.txt";
    ASSERT_TRUE(port.setTraceFile(path));
    ASSERT_TRUE(port.open());
    port.setMask(0x01);
    dev.replies = {{0x07}};
    port.writeByte(0x50);
    clock.now += 12;
    uint8_t b;
    port.readBytes(&b, 1);
    // An empty path ends the tracing before the file is read back.
    port.setTraceFile({});
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("0 TX 51 = 50"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("12 RX 07 = 06"), std::string::npos) << text.str();
    std::remove(path.c_str());
}

}  // namespace
}  // namespace dlu
