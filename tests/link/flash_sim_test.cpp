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
#include "service/flash_radio.h"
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
    // Named by the version the radio reports after its restart; 4 + 8 + 4 +
    // 4 data bytes.
    EXPECT_EQ(m.textId, static_cast<uint32_t>(kOwnFirmwareLoaded));
    EXPECT_EQ(messageText(m), "Firmware V1.05.00 loaded: 4 records, 20 bytes.");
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

// The addresses of the flash record frames the radio received, in order.
std::vector<std::string> recordAddresses(const Bench& bench) {
    std::vector<std::string> out;
    for (const std::string& line : bench.logLines("flash record ")) {
        const size_t at = line.find(" at ") + 4;
        out.push_back(line.substr(at, line.find(',', at) - at));
    }
    return out;
}

// A phase that failed at record k resumes at record k: the simulator's log
// shows records 1..k-1 once and record k twice, and nothing else again.
TEST(FlashSim, ResumeSendsTheFailedRecordAgainAndNoOther) {
    // ROM data 01..04, 05..08, 09..0C at 0xC0000, 0xC0100 and 0xC0200.
    const char* rom3 =
        ":02000002C0003C\n:0400000001020304F2\n:0401000005060708E1\n:04020000090A0B0CD0\n:00000001FF\n";
    struct Case {
        const char* name;
        bool firmware;
        const char* fault;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"firmware, phase 1", true, "drop-record=3",
         {"0x0BC000", "0x000000", "0x000100", "0x000100", "0x0C0000"}},
        {"firmware, phase 2", true, "refuse-record=4",
         {"0x0BC000", "0x000000", "0x000100", "0x0C0000", "0x0C0000"}},
        {"ROM data", false, "drop-record=2", {"0x0C0000", "0x0C0100", "0x0C0100", "0x0C0200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench({"--fault", c.fault});
        CFlashLoad load = c.firmware ? CFlashLoad::firmware(bench.link, bench.any, firmware())
                                     : CFlashLoad::romData(bench.link, bench.any, records(rom3));
        int retries = 0;
        EXPECT_EQ(load.run([&](CFlashLoad&) { return ++retries == 1; }), FlashState::done);
        EXPECT_EQ(retries, 1);
        EXPECT_EQ(recordAddresses(bench), c.sent);
        if (!c.firmware) {
            EXPECT_EQ(bench.flash(), flashWith({{0xC0000, {1, 2, 3, 4}},
                                                {0xC0100, {5, 6, 7, 8}},
                                                {0xC0200, {9, 10, 11, 12}}}));
        }
    }
}

// Cancel while records go out stops after the record in flight, ends the
// link and says the radio needs a new load; before anything reached the
// flash it stops with the radio unchanged.
TEST(FlashSim, CancelStopsBetweenRecords) {
    struct Case {
        int stopAfterRecords;  // -1: before begin writing
        uint32_t text;
        size_t framesSent;
    };
    for (const Case c : {Case{2, kOwnFlashIncomplete, 2}, Case{-1, kOwnFlashNothingSent, 0}}) {
        SCOPED_TRACE(c.stopAfterRecords);
        Bench bench;
        CFlashLoad load = CFlashLoad::firmware(bench.link, bench.any, firmware());
        if (c.stopAfterRecords < 0) {
            // Open, enter, identify and the version request touch nothing.
            for (int i = 0; i < 4; ++i) ASSERT_EQ(load.advance(), FlashState::running);
        } else {
            for (int i = 0; i < 100 && load.recordsDone() < c.stopAfterRecords; ++i)
                ASSERT_EQ(load.advance(), FlashState::running);
        }
        EXPECT_EQ(load.touched(), c.stopAfterRecords > 0);
        load.requestCancel();
        EXPECT_EQ(load.advance(), FlashState::cancelled);
        EXPECT_EQ(load.message().textId, c.text);
        EXPECT_FALSE(bench.link.isOpen());
        EXPECT_EQ(bench.logLines("flash record ").size(), c.framesSent);
        EXPECT_EQ(bench.logLines("end command").size(), 1u);
    }
}

// Where the load stands after each record: the phase, the list and its
// records and bytes.
TEST(FlashSim, PositionFollowsThePhasesAndLists) {
    Bench bench;
    CFlashLoad load = CFlashLoad::firmware(bench.link, bench.any, firmware());
    EXPECT_EQ(load.byteCount(), 20u);
    std::vector<std::string> seen;
    int done = 0;
    while (load.advance() == FlashState::running) {
        if (load.recordsDone() == done) continue;
        done = load.recordsDone();
        const CFlashLoad::Position p = load.position();
        seen.push_back(std::to_string(p.phase) + "/" + std::to_string(p.phases) + " list " +
                       std::to_string(p.list) + " " + std::to_string(p.record) + " of " +
                       std::to_string(p.records) + ", " + std::to_string(p.bytes) + " of " +
                       std::to_string(p.listBytes) + " bytes; all " + std::to_string(load.bytesDone()));
    }
    EXPECT_EQ(load.state(), FlashState::done);
    const std::vector<std::string> expected = {
        // The boot block's one record done, the load stands at the
        // function image's first.
        "1/2 list 1 0 of 2, 0 of 12 bytes; all 4",
        "1/2 list 1 1 of 2, 8 of 12 bytes; all 12",
        "1/2 list 1 2 of 2, 12 of 12 bytes; all 16",
        "2/2 list 2 1 of 1, 4 of 4 bytes; all 20",
    };
    EXPECT_EQ(seen, expected);
}

// The identification step before the confirmation: program mode tells the
// model, band, firmware version and serial number; a radio that answers only
// in flash mode tells its identity and flash version.
TEST(FlashSim, IdentificationStepReadsTheRadio) {
    {
        Bench bench;
        FlashRadio radio;
        int code = 0;
        ASSERT_TRUE(identifyFlashRadio(bench.link, bench.any, radio, code)) << code;
        EXPECT_EQ(radio.model, "LM-4402 (M)");
        EXPECT_EQ(radio.band, "136-174 MHz");
        EXPECT_EQ(radio.firmwareVersion, "V2.08.05");
        EXPECT_EQ(radio.serialNumber, "SIM00000001");
        EXPECT_FALSE(radio.flashModeOnly);
        EXPECT_FALSE(bench.link.isOpen());
    }
    {
        Bench bench({"--identity", "X9999"});
        FlashRadio radio;
        int code = 0;
        EXPECT_FALSE(identifyFlashRadio(bench.link, bench.any, radio, code));
        EXPECT_EQ(code, kErrIdentity);
        EXPECT_FALSE(bench.link.isOpen());
    }
}

}  // namespace
}  // namespace dlu
