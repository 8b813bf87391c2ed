// dlu310r-cli flash against dlu310r-radiosim: the plan shown before the
// load, the confirmation, a damaged file refused before the port opens, and
// the radio's flash memory after the load.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cli_fixture.h"
#include "link/flash_files.h"
#include "link/sim_process.h"

namespace dlu {
namespace {

using namespace test::flash;
using test::CliRun;

class CliFlashTest : public test::CliFixture {
  protected:
    std::unique_ptr<test::SimProcess> startRadio(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--fast", "--model", "0", "--dump-flash", path("flash.bin")};
        args.insert(args.end(), extra.begin(), extra.end());
        auto sim = std::make_unique<test::SimProcess>(args);
        EXPECT_TRUE(sim->running());
        return sim;
    }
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
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    r = run("flash firmware --yes --port " + sim->path() + " " + path("fw.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* line : {"identification: 4C4D3031 (LM01)", "checksum: 1234",
                             "boot block: 1 record, 4 bytes, 0BC000..0BC003",
                             "function image: 2 records, 12 bytes, 000000..000007 000100..000103",
                             "ROM correction block: 1 record, 4 bytes, 0C0000..0C0003",
                             "total records: 4"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(flash(*sim), flashWith(kFirmwareBytes));
}

TEST_F(CliFlashTest, RomAndVoiceFiles) {
    std::ofstream(path("rom.hex")) << kRomData;
    std::ofstream(path("voice.hex")) << kVoice;
    auto sim = startRadio({"--voice-language", "2"});
    CliRun r = run("flash rom --yes --port " + sim->path() + " " + path("rom.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    r = run("flash voice --yes --port " + sim->path() + " " + path("voice.hex"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("voice language entry 2"), std::string::npos) << r.out;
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
        std::ofstream(path("bad.hex"), std::ios::trunc) << c.text;
        const CliRun r = run(std::string("flash ") + c.kind + " --yes --port " + path("no-port") +
                             " " + path("bad.hex"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("serial port"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--port"), std::string::npos) << r.err;
    }
}

TEST_F(CliFlashTest, UsageAndMissingVoiceLanguage) {
    EXPECT_EQ(run("flash rom " + path("x.hex")).status, 2);
    const CliRun r = run("flash voice --yes --port " + path("no-port") + " Dutch");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Dutch.hex"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace dlu
