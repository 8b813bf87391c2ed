// The flash loaders end to end over a pseudo-terminal against the simulated
// radio, on a counting clock: the radio's flash memory (--dump-flash) must
// hold exactly the file's bytes, and a load that did not finish is never
// reported as done.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "link/link_errors.h"
#include "model/own_texts.h"
#include "platform/qt_serial_port.h"
#include "service/flash_load.h"
#include "flash_bench.h"
#include "flash_files.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using namespace test::flash;

using Bench = test::FlashBench;

FirmwareFile firmware() {
    const FirmwareFileResult r = readFirmwareFile(kFirmware);
    EXPECT_FALSE(r.error) << r.error->text();
    return r.file;
}

FlashRecordList records(const char* text) {
    const HexFileResult r = readHexFile(text);
    EXPECT_FALSE(r.error) << r.error->text();
    return r.records;
}

TEST(FlashSim, FirmwareGoesThroughBothPhasesAroundTheRestart) {
    Bench bench;
    ASSERT_TRUE(bench.sim->running());
    CFlashLoad load = CFlashLoad::firmware(bench.link, bench.any, firmware());
    EXPECT_EQ(load.recordCount(), 4);
    int failures = 0;
    EXPECT_EQ(load.run([&](CFlashLoad&) { return ++failures, false; }), FlashState::done);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(load.recordsDone(), 4);
    const Message m = load.message();
    EXPECT_EQ(m.textId, 10008012u);
    EXPECT_EQ(m.captionId, 0u);  // the product name
    EXPECT_FALSE(bench.link.isOpen());
    // The restart pause is counted, not waited.
    EXPECT_GE(bench.clock.now, 5000u);
    EXPECT_EQ(bench.flash(), flashWith(kFirmwareBytes));
    EXPECT_EQ(bench.logLines("FLASH at").size(), 2u) << "one mode entry per phase";
    EXPECT_EQ(bench.logLines("flash: restart").size(), 1u);
}

// A refused record stops the load at that record; Retry sends it again and
// the load completes with every byte in place.
TEST(FlashSim, RetryResumesAtTheFailedRecord) {
    for (const char* fault : {"refuse-record=3", "drop-record=3"}) {
        SCOPED_TRACE(fault);
        Bench bench({"--fault", fault});
        CFlashLoad load = CFlashLoad::firmware(bench.link, bench.any, firmware());
        FlashState s = FlashState::running;
        while ((s = load.advance()) == FlashState::running) {}
        ASSERT_EQ(s, FlashState::failed);
        EXPECT_EQ(load.recordsDone(), 2);
        const Message m = load.message();
        EXPECT_EQ(m.textId, 10008009u);
        EXPECT_EQ(m.captionId, kCaptionError);
        EXPECT_EQ(m.style, static_cast<unsigned>(kMsgIconStop | kMsgRetryCancel));
        load.retry();
        EXPECT_EQ(load.run([](CFlashLoad&) { return false; }), FlashState::done);
        EXPECT_EQ(load.recordsDone(), 4);
        EXPECT_EQ(bench.flash(), flashWith(kFirmwareBytes));
        // The radio got five record frames: records 1 and 2 once, record 3
        // twice (the failed frame and the retry), record 4 once. Starting
        // over would have sent the boot block's record again.
        const std::vector<std::string> sent = bench.logLines("flash record ");
        ASSERT_EQ(sent.size(), 5u);
        auto address = [](const std::string& line) { return line.substr(line.find(") at ") + 5, 8); };
        EXPECT_EQ(address(sent[0]), "0x0BC000") << sent[0];
        EXPECT_EQ(address(sent[3]), address(sent[2])) << sent[2] << " / " << sent[3];
        for (size_t i = 1; i < sent.size(); ++i) {
            EXPECT_NE(address(sent[i]), address(sent[0])) << sent[i];
        }
        EXPECT_NE(address(sent[4]), address(sent[3])) << sent[4];
    }
}

// Cancel after a failure, or a radio that restarted mid-phase (Retry cannot
// reach it): the load ends cancelled with the repeat notice, the link ended.
TEST(FlashSim, CancelledLoadIsNeverReportedDone) {
    struct Case {
        const char* fault;
        int retries;  // answered Retry this often, then Cancel
    };
    for (const Case c : {Case{"drop-record=2", 0}, Case{"reset-at-record=2", 2}}) {
        SCOPED_TRACE(c.fault);
        Bench bench({"--fault", c.fault});
        CFlashLoad load = CFlashLoad::firmware(bench.link, bench.any, firmware());
        int asked = 0;
        EXPECT_EQ(load.run([&](CFlashLoad&) { return asked++ < c.retries; }), FlashState::cancelled);
        EXPECT_EQ(asked, c.retries + 1);
        EXPECT_EQ(load.recordsDone(), 1);
        EXPECT_EQ(load.message().textId, static_cast<uint32_t>(kOwnFlashIncomplete));
        EXPECT_FALSE(bench.link.isOpen());
        // Only the boot block's record arrived.
        EXPECT_EQ(bench.flash(), flashWith({{0xBC000, {0x11, 0x22, 0x33, 0x44}}}));
    }
}

TEST(FlashSim, RefusedIdentityWritesNothing) {
    Bench bench({"--identity", "X9999"});
    CFlashLoad load = CFlashLoad::romData(bench.link, bench.any, records(kRomData));
    EXPECT_EQ(load.run([](CFlashLoad&) { return false; }), FlashState::refused);
    EXPECT_EQ(load.message().textId, 10008021u);
    EXPECT_EQ(load.code(), kErrIdentity);
    EXPECT_EQ(bench.flash(), flashWith({}));
    EXPECT_EQ(bench.logLines("end command").size(), 1u);
}

// Flash version 1.08 answers the ROM preparation; from 1.09 the radio
// restarts after it and the loader enters flash mode a second time.
TEST(FlashSim, RomDataOnOldAndNewRadios) {
    struct Case {
        const char* version;
        size_t entries;
    };
    for (const Case c : {Case{"V1.08.00", 1}, Case{"V1.09.00", 2}}) {
        SCOPED_TRACE(c.version);
        Bench bench({"--flash-version", c.version});
        CFlashLoad load = CFlashLoad::romData(bench.link, bench.any, records(kRomData));
        EXPECT_EQ(load.run([](CFlashLoad&) { return false; }), FlashState::done);
        EXPECT_EQ(bench.flash(), flashWith({{0xC0000, {1, 2, 3, 4, 5, 6, 7, 8}}}));
        EXPECT_EQ(bench.logLines("FLASH at").size(), c.entries);
        EXPECT_EQ(bench.logLines("flash: region check 0x0C0000..0x0EFFFF").size(), 1u);
    }
}

TEST(FlashSim, VoiceQueryThenLoad) {
    Bench bench({"--voice-language", "3", "--flash-version", "V1.09.00"});
    VoiceRadio radio;
    int code = 0;
    ASSERT_TRUE(queryVoiceRadio(bench.link, bench.any, radio, code)) << code;
    EXPECT_EQ(radio.entry, 3);
    EXPECT_EQ(flashVersionHundredths({radio.flashVersion.begin(), radio.flashVersion.end()}), 109);
    EXPECT_FALSE(bench.link.isOpen());
    CFlashLoad load = CFlashLoad::voice(bench.link, bench.any, records(kVoice));
    EXPECT_EQ(load.run([](CFlashLoad&) { return false; }), FlashState::done);
    EXPECT_EQ(bench.flash(), flashWith({{0x10000, {0xA1, 0xA2, 0xA3, 0xFF}}}));
    EXPECT_EQ(bench.logLines("flash: region check 0x010000..0x013FFF").size(), 1u);
    EXPECT_EQ(bench.logLines("flash record 1 (0x03)").size(), 1u);
}

}  // namespace
}  // namespace dlu
