// The protocol's exact bytes and rules, against a scripted port.

#include "link/radio_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "fake_serial.h"
#include "link/radio_text.h"

namespace dlu {
namespace {

using test::Bytes;
using test::FakeClock;
using test::FakeSerial;

// Bytes of the view without a terminator: "V2.08.05\xFF\xFF" gives ten bytes.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Joins the parts in the order given.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every test starts with the link's port already open on the scripted port and fake clock; `link`
// is declared after both because it holds references to them.
class LinkTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(link.openPort()); }
    FakeSerial dev;
    FakeClock clock;
    CRadioLink link{dev, clock};
};

TEST_F(LinkTest, CommandsSendTheirExactBytes) {
    struct Case {
        const char* name;
        std::function<bool(CRadioLink&)> run;
        std::vector<Bytes> replies;
        Bytes sent;
    };
    const Bytes ack{0x06};
    Case cases[] = {
        {"version",
         [](CRadioLink& l) {
             // Ten text bytes and an ACK come back; the link sends 0x50 and then acknowledges with
             // 0x06.
             VersionText v;
             return l.readVersion(v);
         },
         {text("V2.08.05\xFF\xFF"), ack},
         {0x50, 0x06}},
        {"checksum",
         [](CRadioLink& l) {
             // Two checksum bytes and the closing ACK come in one reply, and the single command
             // byte 0x8C is all that is sent.
             std::array<uint8_t, 2> c;
             return l.readChecksum(c);
         },
         {{0x12, 0x34, 0x06}},
         {0x8C}},
        {"volume level", [](CRadioLink& l) { return l.volumeLevel(5); }, {ack}, {0x21, 0x20, 5}},
        {"volume up", [](CRadioLink& l) { return l.volumeUp(); }, {ack}, {0x21, 0x0A}},
        {"squelch", [](CRadioLink& l) { return l.squelchLevel(9); }, {ack}, {0x0C, 9}},
        {"set point value",
         [](CRadioLink& l) { return l.setPointValue(0x31, 0x1234); },
         {ack},
         {0x31, 0x20, 0x34, 0x12}},
        {"select point", [](CRadioLink& l) { return l.selectPoint(0x31); }, {ack}, {0x31, 0x0D}},
        {"release point", [](CRadioLink& l) { return l.releasePoint(0x31); }, {ack}, {0x31, 0x0E}},
        {"high power", [](CRadioLink& l) { return l.transmitPower(1); }, {{}, ack}, {0x75, 0x0E}},
        {"low power", [](CRadioLink& l) { return l.transmitPower(0); }, {{}, ack}, {0x75, 0x0D}},
        {"MSK 1", [](CRadioLink& l) { return l.mskBaudRate(1); }, {ack}, {0x86}},
        {"MSK 0", [](CRadioLink& l) { return l.mskBaudRate(0); }, {ack}, {0x85}},
        {"transmit on", [](CRadioLink& l) { return l.transmit(true); }, {{}, ack}, {0x08, 0x0D}},
        {"tone off", [](CRadioLink& l) { return l.testTone(false); }, {{}, ack}, {0x6D, 0x0E}},
        {"compander off",
         [](CRadioLink& l) { return l.compander(false); },
         {{}, ack},
         {0xA2, 0x0E}},
        {"bandwidth", [](CRadioLink& l) { return l.bandwidth(0x4C); }, {ack}, {0x4C}},
        {"cancel measurement",
         [](CRadioLink& l) { return l.cancelMeasurement(); },
         {{}, ack},
         {0xD8, 0x54, 0x0E}},
        {"test channel takes NAK",
         [](CRadioLink& l) {
             // A NAK (0x15) after the eight result bytes still counts as success, and the link
             // sends 0x06 back.
             std::array<uint8_t, 8> r;
             return l.testChannel(3, r);
         },
         {Bytes(8, 0x11), {0x15}},
         {0x10, 3, 0x06}},
        {"test channel refuses other",
         [](CRadioLink& l) {
             // Any closing byte other than ACK or NAK makes the command fail, though the bytes
             // sent are the same.
             std::array<uint8_t, 8> r;
             return !l.testChannel(3, r);
         },
         {Bytes(8, 0x11), {0x07}},
         {0x10, 3, 0x06}},
        {"live value",
         [](CRadioLink& l) {
             // The reply 0x01, 0x02 must read as 0x0201, low byte first, as with the value 0x1234
             // sent as 0x34, 0x12 above.
             uint16_t v;
             return l.readLiveValue(0x40, v) && v == 0x0201;
         },
         {{0x01, 0x02}, ack},
         {0x40, 0x0A, 0x06}},
        {"auto-adjust and store",
         [](CRadioLink& l) { return l.autoAdjustPoint(0x31) && l.storeAdjustmentResult(0x31); },
         {{}, {0x34, 0x12, 0x06}, {}, {}, ack},
         {0x31, 0x54, 0x0D, 0x31, 0x54, 0x1C, 0x34, 0x12}},
        {"auto-adjust without closing ACK",
         [](CRadioLink& l) { return !l.autoAdjustPoint(0x31); },
         {{}, {0x34, 0x12, 0x15}},
         {0x31, 0x54, 0x0D}},
        {"write frame",
         [](CRadioLink& l) {
             // Three data bytes in a frame declared as 16: the remaining 13 bytes go out as 0xFF.
             const uint8_t d[] = {0xA0, 0xA1, 0xA2};
             return l.writeMemory(0x1F80, 16, d, 3);
         },
         {ack},
         cat({{0x57, 0x1F, 0x80, 0x10, 0xA0, 0xA1, 0xA2}, Bytes(13, 0xFF)})},
        {"plain read",
         [](CRadioLink& l) {
             // The reply repeats 0x57, the requested address and the length before the four data
             // bytes.
             uint8_t d[4];
             return l.plainRead(0x1C70, 4, d);
         },
         {{0x57, 0x1C, 0x70, 0x04, 1, 2, 3, 4}},
         {0x52, 0x1C, 0x70, 0x04}},
        {"plain read of another address",
         [](CRadioLink& l) {
             // The reply names 0x1C74 instead of the requested 0x1C70, so the read fails even
             // though the length matches.
             uint8_t d[4];
             return !l.plainRead(0x1C70, 4, d);
         },
         {{0x57, 0x1C, 0x74, 0x04, 1, 2, 3, 4}},
         {0x52, 0x1C, 0x70, 0x04}},
    };
    // Clearing what was sent, received and queued keeps leftover bytes from one case from being
    // taken as the next case's reply.
    for (Case& c : cases) {
        dev.sent.clear();
        dev.rx.clear();
        dev.inFlight.clear();
        dev.replies.assign(c.replies.begin(), c.replies.end());
        EXPECT_TRUE(c.run(link)) << c.name;
        EXPECT_EQ(dev.sent, c.sent) << c.name;
    }
}

// A password is cut or padded with 0xFF to six bytes after its kind byte, so "1234567" goes out as
// "123456". ACK means accepted, NAK means refused, and silence means a link failure.
TEST_F(LinkTest, PasswordsAreFilledToSixBytesAndTheVerdictTellsRefusalFromSilence) {
    struct Case {
        PasswordKind kind;
        const char* password;
        Bytes reply;
        Bytes sent;
        PasswordResult result;
    } cases[] = {
        {PasswordKind::read,
         "AB",
         {0x06},
         {0x04, 'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF},
         kPasswordAccepted},
        {PasswordKind::overwrite,
         "123456",
         {0x06},
         {0x03, '1', '2', '3', '4', '5', '6'},
         kPasswordAccepted},
        {PasswordKind::read,
         "1234567",
         {0x15},
         {0x04, '1', '2', '3', '4', '5', '6'},
         kPasswordRefused},
        {PasswordKind::read,
         "",
         {},
         {0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         kPasswordLinkFailure},
    };
    for (const Case& c : cases) {
        dev.sent.clear();
        dev.replies = {c.reply};
        EXPECT_EQ(link.checkPassword(c.kind, c.password), c.result) << c.password;
        EXPECT_EQ(dev.sent, c.sent) << c.password;
    }
    dev.sent.clear();
    dev.replies = {{0x06}};
    // The code change sends 0x2D, the old code and the new code, 13 bytes, and adds exactly 50 to
    // the fake clock's slept total.
    uint32_t before = clock.slept;
    SecurityCode oldCode{1, 2, 3, 4, 5, 6}, newCode{9, 8, 7, 6, 5, 4};
    EXPECT_EQ(link.changeSecurityCode(oldCode, newCode), kPasswordAccepted);
    EXPECT_EQ(dev.sent, (Bytes{0x2D, 1, 2, 3, 4, 5, 6, 9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(clock.slept - before, 50u);
}

// Each long command sets its own read timeout and then sets 500 back, even when the radio stays
// silent. dev.timeouts records both settings in order.
TEST_F(LinkTest, LongCommandsGiveBackTheReadTimeOutWhateverTheOutcome) {
    link.setReadTimeout(500);
    struct Case {
        const char* name;
        std::function<bool(CRadioLink&)> run;
        uint32_t own;
    } cases[] = {
        {"auto-adjust", [](CRadioLink& l) { return l.autoAdjustPoint(0x31); }, 120000},
        {"store result", [](CRadioLink& l) { return l.storeAdjustmentResult(0x31); }, 3000},
        {"auto-measure", [](CRadioLink& l) { return l.autoMeasure(); }, 120000},
        {"write measurement", [](CRadioLink& l) { return l.writeMeasurement({}); }, 3000},
    };
    for (Case& c : cases) {
        dev.timeouts.clear();
        EXPECT_FALSE(c.run(link)) << c.name;  // the radio stays silent
        EXPECT_EQ(dev.timeouts, (std::vector<uint32_t>{c.own, 500})) << c.name;
        EXPECT_EQ(link.readTimeout(), 500u);
    }
    // A failed auto-measure reports kErrCommand through the optional code pointer.
    int code = 0;
    EXPECT_FALSE(link.autoMeasure(&code));
    EXPECT_EQ(code, kErrCommand);
}

// Twenty result bytes 1..20 and a closing ACK: the first twenty bytes are kept, so index 19 holds
// 20.
TEST_F(LinkTest, MeasurementIsKeptForWritingBack) {
    Bytes reply(21);
    std::iota(reply.begin(), reply.end(), 1);
    reply[20] = 0x06;
    dev.replies = {{}, reply};
    ASSERT_TRUE(link.autoMeasure());
    EXPECT_EQ(link.measurementResult()[0], 1);
    EXPECT_EQ(link.measurementResult()[19], 20);
}

// A serial block reply is 'U', 32 data bytes and a one-byte sum of the data, 34 bytes in all.
TEST_F(LinkTest, SerialBlockMustStartWithUAndCarryItsSum) {
    Bytes body(32);
    std::iota(body.begin(), body.end(), 0x30);
    // 0x30..0x4F: 32 x 0x30 + (0 + ... + 31) = 1536 + 496 = 2032, low byte 0xF0.
    const uint8_t sum = 0xF0;
    struct Case {
        const char* name;
        Bytes reply;
        bool ok;
    } cases[] = {
        {"good", cat({{'U'}, body, {sum}}), true},
        {"wrong sum", cat({{'U'}, body, {uint8_t(sum + 1)}}), false},
        {"wrong first byte", cat({{'V'}, body, {sum}}), false},
        {"short", cat({{'U'}, body}), false},
    };
    for (const Case& c : cases) {
        dev.sent.clear();
        dev.rx.clear();
        dev.inFlight.clear();
        dev.replies = {c.reply, {0x06}};
        std::array<uint8_t, 32> block{};
        int code = 0;
        EXPECT_EQ(link.readSerialBlock(block, &code), c.ok) << c.name;
        // ACK is sent only for a reply of the full 34 bytes, even one with a wrong sum or first
        // byte; the short reply gets just "URK".
        EXPECT_EQ(dev.sent, c.reply.size() == 34 ? cat({text("URK"), Bytes{0x06}}) : text("URK"))
            << c.name;
        if (c.ok) {
            EXPECT_EQ(Bytes(block.begin(), block.end()), body);
        } else {
            // On any failure the code is kErrInformation and the caller's block is left all zero.
            EXPECT_EQ(code, kErrInformation) << c.name;
            EXPECT_EQ(block, (std::array<uint8_t, 32>{})) << c.name;
        }
    }
}

// The four bytes arrive low byte first: 58 02 00 01 reads as 0x01000258.
TEST_F(LinkTest, Read32IsLittleEndian) {
    dev.replies = {{0x58, 0x02, 0x00, 0x01}, {0x06}};
    uint32_t v = 0;
    ASSERT_TRUE(link.read32(v));
    EXPECT_EQ(v, 0x01000258u);
    EXPECT_EQ(dev.sent, (Bytes{0x7D, 0x06}));
}

// A memory reply must repeat the requested address 0x0040 and length 0x40. A 0x4E reply counts as
// success with no data, and then the block holds 0xFF.
TEST_F(LinkTest, ImageBlockRepliesAreCheckedAgainstTheRequest) {
    Bytes data(64);
    std::iota(data.begin(), data.end(), 0);
    struct Case {
        const char* name;
        Bytes reply;
        bool ok;
        uint8_t first;  // expected first data byte
        bool noData;
    } cases[] = {
        {"memory frame", cat({{0x57, 0x00, 0x40, 0x40}, data}), true, 0, false},
        {"no data", {0x4E, 0, 0, 0}, true, 0xFF, true},
        {"other address", cat({{0x57, 0x00, 0x80, 0x40}, data}), false, 0, false},
        {"other length", cat({{0x57, 0x00, 0x40, 0x20}, data}), false, 0, false},
        {"short", {0x57, 0x00, 0x40}, false, 0, false},
    };
    for (const Case& c : cases) {
        dev.sent.clear();
        dev.rx.clear();
        dev.inFlight.clear();
        dev.replies = {c.reply, {0x06}};
        std::array<uint8_t, 64> block{};
        // Starts as the opposite of the expected value, so the check proves that the call set it.
        bool noData = !c.noData;
        EXPECT_EQ(link.readImageBlock(0x0040, block, nullptr, &noData), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(block[0], c.first) << c.name;
            EXPECT_EQ(noData, c.noData) << c.name;
            EXPECT_EQ(dev.sent, (Bytes{0x52, 0x00, 0x40, 0x40, 0x06})) << c.name;
        }
    }
}

TEST_F(LinkTest, CountedSmallRead) {
    struct Case {
        const char* name;
        Bytes reply;
        bool ok;
        Bytes data;
    } cases[] = {
        {"memory frame",
         {0x57, 0x1F, 0x90, 0x04, 'A', 'B', 0xFF, 'C'},
         true,
         {'A', 'B', 0xFF, 'C'}},
        {"no data: fifth byte repeated", {0x00, 1, 2, 3, 0x44}, true, {0x44, 0x44, 0x44, 0x44}},
        {"other address", {0x57, 0x1F, 0x91, 0x04, 'A', 'B', 'C', 'D'}, false, {}},
        {"too many bytes", {0x57, 0x1F, 0x90, 0x04, 'A', 'B', 'C', 'D', 'E'}, false, {}},
    };
    for (const Case& c : cases) {
        dev.rx.clear();
        dev.inFlight.clear();
        dev.sent.clear();
        dev.replies = {c.reply, {0x06}};
        // Starts with one stray byte, so the check shows that the result replaces it, and that a
        // failure leaves it empty.
        std::vector<uint8_t> data{1};
        EXPECT_EQ(link.readSmall(0x1F90, 4, data), c.ok) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // memoryText stops at the first 0xFF, so a leading 0xFF gives "".
    EXPECT_EQ(memoryText(Bytes{'A', 'B', 0xFF, 'C'}), "AB");
    EXPECT_EQ(memoryText(Bytes{0xFF, 'B'}), "");
}

// A radio that answers the program mode name only at `answerBaud`.
std::function<Bytes(const Bytes&, uint32_t)> radioAt(uint32_t answerBaud) {
    // Answers with two ACKs to "PROGRAM" at one baud only, and stays silent otherwise.
    return [=](const Bytes& w, uint32_t baud) -> Bytes {
        if (w == text("PROGRAM") && baud == answerBaud) return Bytes{0x06, 0x06};
        return {};
    };
}

// The search tries 9600, 19200, 4800, 2400, 1200, 38400 and 57600 in turn, and continues at 19200
// after an answer. A single ACK at 9600 is not taken as an answer. Whether it succeeds or fails,
// the read timeout ends back at 500.
TEST_F(LinkTest, BaudSearchFindsTheRadioAndContinuesAt19200) {
    struct Case {
        const char* name;
        std::function<Bytes(const Bytes&, uint32_t)> radio;
        std::vector<uint32_t> bauds;
        bool ok;
    } cases[] = {
        {"at 4800", radioAt(4800), {9600, 19200, 4800, 19200}, true},
        {"no second byte at 9600",
         [](const Bytes& w, uint32_t baud) {
             if (w != text("PROGRAM")) return Bytes{};
             return baud == 9600 ? Bytes{0x06} : baud == 19200 ? Bytes{0x06, 0x06} : Bytes{};
         },
         {9600, 19200, 19200, 19200},
         true},
        {"silent", radioAt(0), {9600, 19200, 4800, 2400, 1200, 38400, 57600}, false},
    };
    for (const Case& c : cases) {
        dev.bauds.clear();
        dev.responder = c.radio;
        int code = 0;
        EXPECT_EQ(link.enterProgramMode(&code), c.ok) << c.name;
        EXPECT_EQ(dev.bauds, c.bauds) << c.name;
        EXPECT_EQ(link.mode(), c.ok ? LinkMode::program : LinkMode::none);
        if (!c.ok) {
            EXPECT_EQ(code, kErrProgramMode);
        }
        EXPECT_EQ(link.readTimeout(), 500u);
    }
}

TEST_F(LinkTest, IdentificationSetsTheMaskFromClockAndAnswer) {
    // Clock byte 42 (0x2A) XOR the 8-bit sum of twelve answer bytes `fill`:
    // 12 x 0x01 = 0x0C, 12 x 0xF0 = 0xB40, low byte 0x40.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x00, 0x2A}, {0x01, 0x26}, {0xF0, 0x6A}};
    // Mask = clock byte XOR the 8-bit sum of answer bytes 24..35: 0x2A ^ 0x0C = 0x26, and 0x2A ^
    // 0x40 = 0x6A.
    for (const auto& [fill, mask] : cases) {
        dev.responder = nullptr;
        dev.sent.clear();
        Bytes answer(40, 0x77);
        std::fill(answer.begin() + 24, answer.begin() + 36, fill);
        dev.replies = {answer, {}, {0x06}};
        link.setMask(0);
        link.setClockByte(42);
        IdentAnswer got{};
        ASSERT_TRUE(link.identify(got));
        EXPECT_EQ(link.mask(), mask) << int(fill);
        EXPECT_EQ(dev.sent, (Bytes{0x02, 42, 0x06}));
    }
    // A 39-byte answer is one short of 40, so identification fails with kErrInformation and the
    // mask stays 0.
    dev.replies = {Bytes(39, 0)};
    link.setMask(0);
    int code = 0;
    IdentAnswer got{};
    EXPECT_FALSE(link.identify(got, &code));
    EXPECT_EQ(code, kErrInformation);
    EXPECT_EQ(link.mask(), 0);
}

// The end byte 0x45 and the ACK 0x06 both travel XORed with the mask 0x21. The first try gets no
// answer, and the retry at 9600 gets the masked ACK and leaves the line at 9600. A second end with
// no reply left fails with kErrEnd.
TEST_F(LinkTest, EndIsRetriedOnceAt9600) {
    link.setLineSettings("19200,N,8,2");
    link.setMask(0x21);
    dev.replies = {{}, {0x06 ^ 0x21}};
    EXPECT_TRUE(link.end());
    EXPECT_EQ(dev.sent, (Bytes{0x45 ^ 0x21, 0x45 ^ 0x21}));
    EXPECT_EQ(dev.bauds.back(), 9600u);
    EXPECT_EQ(link.lineSettings(), "9600,N,8,2");
    int code = 0;
    EXPECT_FALSE(link.end(&code));
    EXPECT_EQ(code, kErrEnd);
}

// Leaving the session's scope ends an entered mode, retrying without an ACK, and always closes the
// port; with no mode entered it sends nothing.
TEST_F(LinkTest, SessionEndsTheModeAndClosesThePortOnEveryWayOut) {
    dev.responder = radioAt(9600);
    {
        LinkSession session(link);
        ASSERT_TRUE(link.enterProgramMode());
        dev.responder = nullptr;
        dev.sent.clear();
    }
    EXPECT_EQ(dev.sent, (Bytes{0x45, 0x45}));  // no ACK: retried at 9600
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.mode(), LinkMode::none);

    ASSERT_TRUE(link.openPort());
    dev.sent.clear();
    { LinkSession session(link); }
    EXPECT_TRUE(dev.sent.empty());  // no mode entered: no end command
    EXPECT_FALSE(link.isOpen());
}

TEST(LinkMessages, CodesMapToTheSharedTable) {
    struct Case {
        int code;
        uint32_t text, caption;
        unsigned style;
    } cases[] = {
        {kErrOpenPort, 10008010, 10001029, kMsgIconStop},
        {kErrProgramMode, 10008009, 10001029, kMsgIconStop},
        {kErrCommand, 10008009, 10001029, kMsgIconStop},
        {kErrIdentity, 10008021, 10001029, kMsgIconStop},
        {-65525, 10008023, 10001030, kMsgIconWarning | kMsgOkCancel},
        {-65521, 10008060, 10001029, kMsgIconStop},
        {-65520, 10008023, 10001030, kMsgIconWarning | kMsgOkCancel},
    };
    for (const Case& c : cases) {
        Message m;
        ASSERT_TRUE(composeLinkMessage(c.code, m)) << c.code;
        EXPECT_EQ(m.textId, c.text) << c.code;
        EXPECT_EQ(m.captionId, c.caption) << c.code;
        EXPECT_EQ(m.style, c.style) << c.code;
    }
    // Codes outside the table return false and leave the message as it was, so textId is still 1.
    for (int unknown : {-65527, 0, 261, -65536}) {
        Message m;
        m.set(1, 2, 3);
        EXPECT_FALSE(composeLinkMessage(unknown, m));
        EXPECT_EQ(m.textId, 1u);
    }
}

TEST(RadioText, VersionNumbersAndUnreadableVersions) {
    struct Case {
        Bytes reply;
        std::optional<double> number;
    } cases[] = {
        {text("V2.08.05\xFF\xFF"), 2.0805},
        {text("v2.07.99\0\0"), 2.0799},
        // The seven characters kept may end after the number.
        {text("2.08.05   "), 2.0805},
        {text("V2.08.05A "), 2.0805},
        {text("V2.07.99-X"), 2.0799},
        {text("V2.08.051\xFF"), 2.08051},
        {Bytes(10, 0xFF), std::nullopt},
        {text("Vx.yy.zz\xFF\xFF"), std::nullopt},
        {text("V2.0x.05\xFF\xFF"), std::nullopt},  // a digit after the end
        {text("V.2.08.05 "), std::nullopt},
        {text("V1.0"), 1.0},
    };
    for (const Case& c : cases) {
        auto n = firmwareVersionNumber(c.reply);
        ASSERT_EQ(n.has_value(), c.number.has_value())
            << std::string(c.reply.begin(), c.reply.end());
        if (n) {
            // Compared within 1e-9 because the results are doubles such as 2.0805.
            EXPECT_NEAR(*n, *c.number, 1e-9);
        }
    }
    // 32 bytes: model name in 0..11, suffix in 12..15, serial in 16..31, each with trailing 0xFF
    // fill that the split drops.
    Bytes block = cat({text("LM-4402"), Bytes(5, 0xFF), text("K"), Bytes(3, 0xFF), text("12345678"),
                       Bytes(8, 0xFF)});
    SerialBlock s = splitSerialBlock(std::span<const uint8_t, 32>(block.data(), 32));
    EXPECT_EQ(s.modelName, "LM-4402");
    EXPECT_EQ(s.suffix, "K");
    EXPECT_EQ(s.serial, "12345678");
}

}  // namespace
}  // namespace dlu
