// Test mode and the tuning data area end to end over a pseudo-terminal
// against the simulated radio, on a counting clock: what the radio was told
// (its log), the transmitter and settings it was left with (--dump-state)
// and its memory (--dump).

#include <gtest/gtest.h>

#include <functional>

#include "app/data_file.h"
#include "link/link_errors.h"
#include "platform/posix/posix_file_system.h"
#include "service/test_mode.h"
#include "service/tuning_data.h"
#include "service_bench.h"

namespace dlu {
namespace {

using test::Bench;
using test::commands;
using test::defaultImage;
using test::QuietUi;

TEST(TestModeSim, SettingsGoOutAtOnceAndTransmitIsOffFirst) {
    CRadioData image = defaultImage();
    Bench bench(image);
    ASSERT_TRUE(bench.sim->running());
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    {
        CTestModeSession session(bench.link);
        session.settings.channel = firstTestChannel(image.bytes());
        ASSERT_TRUE(session.start()) << session.code;
        EXPECT_EQ(session.settings.volume, 16) << "from the table's last byte";
        session.settings.channel = 2;
        ASSERT_TRUE(session.send(TestSetting::channel));
        ASSERT_TRUE(session.setTransmit(true));
        session.settings.squelch = 3;
        ASSERT_TRUE(session.send(TestSetting::squelch));
        // Sending a setting while keyed drops transmit: the expected log has "transmit off" before
        // "squelch level 3", so the radio has to be keyed again afterwards.
        EXPECT_FALSE(session.transmitting());
        ASSERT_TRUE(session.setTransmit(true));
        // Closed keyed: the session's end sends transmit off first.
    }
    // Destroying the session closes the link.
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    const std::vector<std::string> expected = {
        "test channel 1", "test signalling 1", "transmit power low", "squelch level 5",
        "MSK baud rate 0", "bandwidth wide",   "compander off",      "test channel 2",
        "transmit on",    "transmit off",      "squelch level 3",    "transmit on",
        "transmit off",   "end command"};
    EXPECT_EQ(commands(bench.log()), expected);
    auto state = bench.state();
    EXPECT_EQ(state["transmit"], "off");
    // "0" means the radio never received the end command while it was transmitting.
    EXPECT_EQ(state["ends-while-keyed"], "0");
    EXPECT_EQ(state["test-channel"], "2");
    EXPECT_EQ(state["squelch"], "3");
}

TEST(TestModeSim, AFailedCommandWhileKeyedStillKeysOff) {
    // Replies in tuning mode: the 128-byte block and its ACK (2), the table
    // in three parts and its last ACK (4), the seven settings with the
    // channel's second ACK (8): transmit on is reply 15; from there every
    // reply is noise.
    CRadioData image = defaultImage();
    Bench bench(image, {"--fault", "garbage=15"});
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    CTestModeSession session(bench.link);
    ASSERT_TRUE(session.start()) << session.code;
    // After the command fails, the log is still expected to end with transmit off and then the end
    // command.
    EXPECT_FALSE(session.setTransmit(true));
    EXPECT_EQ(session.code, kErrCommand);
    EXPECT_FALSE(session.open());
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    auto state = bench.state();
    EXPECT_EQ(state["transmit"], "off");
    EXPECT_EQ(state["ends-while-keyed"], "0");
    const auto cmds = commands(bench.log());
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(cmds.end() - 3, cmds.end()),
              (std::vector<std::string>{"transmit on", "transmit off", "end command"}));
}

TEST(TestModeSim, EntryRefusals) {
    struct Case {
        const char* what;
        std::function<void(CRadioData&)> radio;  // how the radio's memory differs
        std::function<void(CRadioData&)> ours;   // how our image differs
        int code;
        bool portTouched;
    };
    const Case cases[] = {
        {"test frequency block differs", [](CRadioData& d) { d.writeByte(0x1C71, 0x12); },
         nullptr, kErrTestImage, true},
        {"another listed model",
         [](CRadioData& d) { ASSERT_TRUE(d.newImage(modelEntry(1).identity(0), 1, false)); },
         nullptr, kErrImageMismatch, true},
        {"no test channel in the image", nullptr,
         [](CRadioData& d) {
             // Filling 0x1C70 to 0x1CEF in our image with 0xFF leaves no test channel; the refusal
             // comes before the port is used, so the log has no end command.
             for (int a = 0x1C70; a < 0x1CF0; ++a) d.writeByte(a, 0xFF);
         },
         kErrNoTestChannel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRadioData radio = defaultImage(), ours = defaultImage();
        if (c.radio) c.radio(radio);
        if (c.ours) c.ours(ours);
        Bench bench(radio);
        int code = 0;
        const uint64_t before = bench.clock.now;
        EXPECT_FALSE(enterTestMode(bench.link, ours, code));
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(bench.link.isOpen());
        if (c.code == kErrTestImage) {
            // A test image mismatch is expected to cost at least 1500 on the counting clock before
            // the link closes.
            EXPECT_GE(bench.clock.now - before, 1500u);
        }
        bench.stop();
        const auto log = bench.log();
        const bool ended = std::find(log.begin(), log.end(), "end command") != log.end();
        EXPECT_EQ(ended, c.portTouched);
    }
}

TEST(TuningDataSim, ReadSaveOpenEditWriteMovesExactlyTheArea) {
    CRadioData image = defaultImage();
    CRadioData radio = defaultImage();
    // 0x1E00 to 0x1F1F is 288 bytes, but the area is 272 bytes (0x1E00 to 0x1F0F); the 16 bytes
    // beyond are filled too, so the memory check shows whether they were left alone.
    for (int a = 0x1E00; a < 0x1F20; ++a) radio.writeByte(a, static_cast<uint8_t>(a * 7));
    Bench bench(radio, {"--serial", "SN-77", "--model-name", "LM-4402"});
    QuietUi ui;
    TuningTransfer t;
    ASSERT_EQ(readTuningArea(bench.link, &image, ui, t), kTuningSuccess);
    EXPECT_EQ(t.message.textId, 10008011u);
    EXPECT_EQ(ui.lastPosition, 272);
    EXPECT_EQ(ui.lastRange, 272);
    // Since 0x1E00 * 7 has a low byte of 0, byte i is the low byte of 7 * i: i = 0 gives 0x00 and
    // i = 1 gives 0x07.
    for (int i = 0; i < 272; ++i) ASSERT_EQ(t.area[i], static_cast<uint8_t>((0x1E00 + i) * 7)) << i;
    // The model name and the serial number are joined by a backslash.
    EXPECT_EQ(tuningSerialText(t.serialBlock), "LM-4402\\SN-77");

    // Through a .tun file and back: the file keeps the serial block too.
    CFileInfo info(image, systemFileSystem());
    info.setPath(bench.file("align.tun"));
    ASSERT_TRUE(info.writeTuningData(t.area, t.serialBlock));
    TuningArea opened{};
    std::array<uint8_t, 32> serial{};
    ASSERT_TRUE(info.readTuningData(opened, &serial));
    EXPECT_EQ(opened, t.area);
    EXPECT_EQ(serial, t.serialBlock);

    ASSERT_TRUE(setTuningGridValue(opened, 79, 1000));  // bytes 270, 271: 999
    t.area = opened;
    ASSERT_EQ(writeTuningArea(bench.link, &image, ui, t), kTuningSuccess);
    EXPECT_EQ(t.message.textId, 10008012u);
    bench.stop();
    const std::vector<uint8_t> memory = bench.memory();
    ASSERT_EQ(memory.size(), 8192u);
    for (int a = 0x1E00; a < 0x1F20; ++a) {
        uint8_t want = static_cast<uint8_t>(a * 7);
        // 999 is 0x03E7, stored low byte first: 0xE7 at offset 270 and 0x03 at offset 271.
        if (a == 0x1E00 + 270) want = 999 & 0xFF;
        if (a == 0x1E00 + 271) want = 999 >> 8;
        ASSERT_EQ(memory[a], want) << std::hex << a;
    }
    int reads = 0, writes = 0;
    for (const std::string& l : bench.log()) {
        // 17 reads of 16 bytes cover 272 bytes.
        if (l.rfind("read 0x1E", 0) == 0 || l.rfind("read 0x1F", 0) == 0) {
            EXPECT_NE(l.find("length 16"), std::string::npos) << l;
            ++reads;
        }
        if (l.rfind("write 0x1", 0) == 0) {
            // The address text after "write " has a fixed width, so comparing it as a string
            // orders it like a number; 17 writes of 16 bytes from 0x1E00 start at 0x1F00 at the
            // latest.
            EXPECT_LE(l.substr(6, 6), std::string("0x1F00")) << l;
            ++writes;
        }
    }
    EXPECT_EQ(reads, 17);
    EXPECT_EQ(writes, 17);
}

TEST(TuningDataSim, AnotherModelIsRefusedAndNothingIsWritten) {
    CRadioData image = defaultImage();
    CRadioData radio;
    ASSERT_TRUE(radio.newImage(modelEntry(8).identity(0), 1, false));
    Bench bench(radio);
    QuietUi ui;
    TuningTransfer t;
    t.area.fill(0x11);
    // Another model is refused with kErrIdentity and message 10008021, and the link is left
    // closed.
    EXPECT_EQ(writeTuningArea(bench.link, &image, ui, t), kTuningFailed);
    EXPECT_EQ(t.code, kErrIdentity);
    EXPECT_EQ(t.message.textId, 10008021u);
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    // rfind at position 0 must fail for every line, so no log line starts with "write 0x".
    for (const std::string& l : bench.log()) EXPECT_NE(l.rfind("write 0x", 0), 0u) << l;
}

}  // namespace
}  // namespace dlu
