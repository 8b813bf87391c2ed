// dlu310r-cli flash against dlu310r-radiosim: the plan shown before the
// load, the confirmation, a damaged file refused before the port opens, and
// the radio's flash memory after the load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli_fixture.h"
#include "link/flash_files.h"
#include "link/sim_process.h"

namespace dlu {
namespace {

using namespace test::flash;
using test::CliRun;

// Fixture that adds a radio simulator writing its flash memory to flash.bin in the test directory,
// and a way to read that memory back after the run.
class CliFlashTest : public test::CliFixture {
  protected:
    // Any extra simulator arguments go after the fixed ones. EXPECT_TRUE is used here because
    // gtest's ASSERT macros only work in functions returning void. A simulator that failed to
    // start is still returned, and the test then fails on its own checks.
    std::unique_ptr<test::SimProcess> startRadio(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--fast", "--model", "0", "--dump-flash", path("flash.bin")};
        args.insert(args.end(), extra.begin(), extra.end());
        auto sim = std::make_unique<test::SimProcess>(args);
        EXPECT_TRUE(sim->running());
        return sim;
    }
    // Stops the simulator first and only then reads flash.bin whole as raw bytes. If the file
    // cannot be opened, the result is empty, and that never equals an expected flash image.
    Bytes flash(test::SimProcess& sim) const {
        sim.stop();
        std::ifstream in(path("flash.bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(CliFlashTest, FirmwareShowsItsPlanAndLoads) {
    std::ofstream(path("fw.hex")) << kFirmware;
    auto sim = startRadio();
    // Without --yes and without a terminal nothing is sent.
    CliRun r = run("flash firmware --port " + sim->path() + " " + path("fw.hex"));
    // Status 1 and a hint naming --yes: with no terminal to confirm on, nothing may reach the
    // radio.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    r = run("flash firmware --yes --port " + sim->path() + " --backup-dir " + path("backups") + " " +
            path("fw.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line of the load plan must appear somewhere in stdout. The total of 4 records is the 1
    // boot, 2 function image and 1 ROM correction records added up.
    for (const char* line : {"identification: 4C4D3031 (LM01)", "checksum: 1234",
                             "boot block: 1 record, 4 bytes, 0BC000..0BC003",
                             "function image: 2 records, 12 bytes, 000000..000007 000100..000103",
                             "ROM correction block: 1 record, 4 bytes, 0C0000..0C0003",
                             "total records: 4"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The radio's flash must hold exactly the firmware bytes after the load.
    EXPECT_EQ(flash(*sim), flashWith(kFirmwareBytes));
}

TEST_F(CliFlashTest, RomAndVoiceFiles) {
    std::ofstream(path("rom.hex")) << kRomData;
    std::ofstream(path("voice.hex")) << kVoice;
    // The simulator is given voice language 2 so the voice load can report that entry.
    auto sim = startRadio({"--voice-language", "2"});
    // The spaces on both sides let this piece sit between the port and the file name.
    const std::string logs = " --backup-dir " + path("backups") + " ";
    CliRun r = run("flash rom --yes --port " + sim->path() + logs + path("rom.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ROM data loaded: 1 record, 8 bytes."), std::string::npos) << r.out;
    r = run("flash voice --yes --port " + sim->path() + logs + path("voice.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("voice language entry 2"), std::string::npos) << r.out;
    // Both loads went to the same radio, so its flash must hold the ROM data and the voice data
    // together.
    EXPECT_EQ(flash(*sim),
              flashWith({{0xC0000, {1, 2, 3, 4, 5, 6, 7, 8}}, {0x10000, {0xA1, 0xA2, 0xA3, 0xFF}}}));
}

// Refusals before the port is opened: the port named does not even exist,
// and the message is about the file.
TEST_F(CliFlashTest, DamagedOrMisplacedFilesAreRefusedBeforeThePort) {
    struct Case {
        const char* kind;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"firmware", std::string(kFirmware).replace(std::string(kFirmware).find(":0200040099AAB7"), 15,
                                                    ":0200040099AAB8"),
         "line 8"},
        {"rom", ":0400000001020304F2\n:00000001FF\n", "outside the ROM data region"},
        {"voice", kRomData, "outside the voice region"},
        {"rom", ":02000002C0003C\n:080000000102030405060708D4\n", "ends before the end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // trunc makes each case start from an empty bad.hex.
        std::ofstream(path("bad.hex"), std::ios::trunc) << c.text;
        // The port does not exist. An error that names neither "serial port" nor "--port" shows
        // that the file was judged before any attempt to open the port.
        const CliRun r = run(std::string("flash ") + c.kind + " --yes --port " + path("no-port") +
                             " " + path("bad.hex"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("serial port"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--port"), std::string::npos) << r.err;
    }
}

// The radio beside the file before the load, the refusal of a file that
// names another model, and the load log line of a load.
TEST_F(CliFlashTest, RadioSummaryModelRefusalAndLoadLog) {
    std::string uhf = kFirmware;
    // Swaps the firmware's identification for another model's, so the file no longer matches model
    // 0.
    uhf.replace(uhf.find("4C4D3031"), 8, "4D35353032");  // "M5502"
    std::ofstream(path("uhf.hex")) << uhf;
    std::ofstream(path("fw.hex")) << kFirmware;
    auto sim = startRadio();
    const std::string common = "flash firmware --yes --port " + sim->path() + " --backup-dir " + path("backups") + " ";
    CliRun r = run(common + path("uhf.hex"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("refused: This firmware file is for the LM-5502 (M5502), but the radio is an "
                         "LM-4402 (M) (M4402)."),
              std::string::npos)
        << r.err;
    // A refused load leaves no load log behind.
    EXPECT_FALSE(std::filesystem::exists(path("backups/flash-loads.log")));

    r = run(common + path("fw.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* line : {"radio: LM-4402 (M), 136-174 MHz\n", "radio firmware version: V2.08.05\n",
                             "radio serial number: SIM00000001\n", "not from a battery that is nearly empty",
                             "Firmware V1.05.00 loaded: 4 records, 20 bytes.\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    std::ifstream log(path("backups/flash-loads.log"));
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // The log fields are tab separated: port, model with its identification, serial number, file
    // name, a 64-hex-digit digest of the file, and the load summary.
    EXPECT_NE(line.find("\t" + sim->path() + "\tLM-4402 (M) 4D34343032"), std::string::npos) << line;
    EXPECT_NE(line.find("\tSIM00000001\tfw.hex\t"
                        "cf115dea5ff629508388333177d5105db4e09b28d4965993e4ff85dd0b5892b6\t"
                        "Firmware V1.05.00 loaded: 4 records, 20 bytes."),
              std::string::npos)
        << line;
    // One line only: the refused load before it wrote nothing.
    EXPECT_FALSE(std::getline(log, line)) << "one line per load";
    EXPECT_EQ(flash(*sim), flashWith(kFirmwareBytes));
}

TEST_F(CliFlashTest, UsageAndMissingVoiceLanguage) {
    // Status 2 is the usage error.
    EXPECT_EQ(run("flash rom " + path("x.hex")).status, 2);
    const CliRun r = run("flash voice --yes --port " + path("no-port") + " Dutch");
    EXPECT_EQ(r.status, 1);
    // A voice argument of Dutch gives status 1 with an error naming Dutch.hex.
    EXPECT_NE(r.err.find("Dutch.hex"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace dlu
