// Runs the built dlu310r-cli against dlu310r-radiosim on a pseudo-terminal:
// read, write, radio-info, radio passwords, a line that drops mid-read, and
// export/import through the tool.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "link/sim_process.h"
#include "link/flash_files.h"
#include "link/skip_regions.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

using test::CliRun;

using test::inSkipRegion;
using test::kWriteSkips;

class CliRadioTest : public test::CliFixture {
  protected:
    // A radio answering at once that writes its memory to `dump` when it stops.
    std::unique_ptr<test::SimProcess> startRadio(std::vector<std::string> args,
                                                 const std::string& dump = {}) const {
        args.push_back("--fast");
        if (!dump.empty()) args.insert(args.end(), {"--dump", dump});
        auto sim = std::make_unique<test::SimProcess>(args);
        EXPECT_TRUE(sim->running());
        return sim;
    }

    // The image of a data file as the program loads it.
    static std::vector<uint8_t> imageOf(const std::string& file) {
        CRadioData data;
        CFileInfo info(data, systemFileSystem());
        info.setPath(file);
        EXPECT_EQ(info.read(), kReadLoaded) << file;
        return {data.bytes().begin(), data.bytes().end()};
    }

    static void save(CRadioData& data, const std::string& file) {
        CFileInfo info(data, systemFileSystem());
        info.setPath(file);
        ASSERT_TRUE(info.write()) << file;
    }
};

// Without --backup-dir the copy of what was read lands in "backups" next to
// the new file, not in a folder above the one the user chose.
TEST_F(CliRadioTest, ReadGivesTheRadioMemoryAndKeepsABackup) {
    // A radio whose memory is not a default image: a data file with channels.
    CRadioData start;
    ASSERT_TRUE(start.newImage(modelEntry(4).identity(), 1, false));
    ASSERT_TRUE(setChannelItemText(start, kItemRxFrequency, 1, 7, "155.5"));
    start.writeByte(0x1D40, 'H');
    save(start, path("start.dat"));

    struct Case {
        std::vector<std::string> radio;
        std::string options, backups;
    };
    for (const Case& c : {Case{{"--model", "3", "--serial", "S1"},
                               "--trace " + path("trace.txt") + " --backup-dir " + path("kept"),
                               path("kept")},
                          Case{{"--image", path("start.dat")}, "", path("backups")}}) {
        SCOPED_TRACE(c.radio[0]);
        fs::remove(path("read.dat"));
        auto sim = startRadio(c.radio, path("memory.bin"));
        const CliRun r =
            run("read --port " + sim->path() + " " + c.options + " -o " + path("read.dat"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("complete"), std::string::npos) << r.err;
        ASSERT_TRUE(fs::exists(c.backups));
        std::vector<fs::path> kept(fs::directory_iterator(c.backups), {});
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(imageOf(kept[0].string()), imageOf(path("read.dat")));
        fs::remove(kept[0]);
        sim->stop();

        const std::string memory = slurp(path("memory.bin"));
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        EXPECT_EQ(imageOf(path("read.dat")), std::vector<uint8_t>(memory.begin(), memory.end()));
    }
    EXPECT_NE(slurp(path("trace.txt")).find("# line 9600,"), std::string::npos);
}

TEST_F(CliRadioTest, WriteLeavesTheSkippedRegionsAsTheRadioHeldThem) {
    CRadioData radio;
    ASSERT_TRUE(radio.newImage(modelEntry(0).identity(), 1, false));
    const std::vector<uint8_t> before(radio.bytes().begin(), radio.bytes().end());
    std::ofstream(path("before.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(before.data()), kImageSize);

    CRadioData file = radio;
    ASSERT_TRUE(setChannelItemText(file, kItemRxFrequency, 0, 3, "151.0125"));
    // One changed byte in every skipped region, and ordinary settings.
    for (const test::SkipRange& r : kWriteSkips)
        file.writeByte(r.from + 1, static_cast<uint8_t>(file.readByte(r.from + 1) ^ 0x5A));
    file.writeByte(0x1D00, static_cast<uint8_t>(file.readByte(0x1D00) ^ 0x5A));
    save(file, path("new.dat"));
    const std::vector<uint8_t> written = imageOf(path("new.dat"));

    auto sim = startRadio({"--image", path("before.bin")}, path("memory.bin"));
    const CliRun r = run("write --port " + sim->path() + " " + path("new.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("complete"), std::string::npos) << r.err;
    sim->stop();

    const std::string memory = slurp(path("memory.bin"));
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(static_cast<uint8_t>(memory[i]), inSkipRegion(i) ? before[i] : written[i])
            << "offset " << i;
}

// A write whose acknowledgement stops coming among the blocks (frame 100 of
// 484): exit 1 with the transfer's message, and the radio is told to end.
TEST_F(CliRadioTest, WriteThatBreaksOffMidwayExitsWithOneAndEndsTheLink) {
    CRadioData file;
    ASSERT_TRUE(file.newImage(modelEntry(0).identity(), 1, false));
    save(file, path("new.dat"));
    const std::string saved = slurp(path("new.dat"));
    auto sim = startRadio({"--model", "0", "--fault", "drop-reply=100", "--log", path("radio.log")});
    const CliRun r = run("write --port " + sim->path() + " " + path("new.dat"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(slurp(path("new.dat")) == saved);  // the user's file keeps every byte
    EXPECT_EQ(r.err.rfind("dlu310r-cli: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("complete"), std::string::npos) << r.err;
    sim->stop();
    const std::string log = slurp(path("radio.log"));
    const size_t dropped = log.find("drop-reply");
    ASSERT_NE(dropped, std::string::npos) << log;
    EXPECT_NE(log.find("end command", dropped), std::string::npos) << log;
}

// --verify reads the radio back: a clean write verifies; a memory cell that
// stores its byte wrongly fails the write and names the address. verify
// alone compares a file with the radio.
TEST_F(CliRadioTest, VerifyReadsTheRadioBackAndNamesTheBytesThatDiffer) {
    CRadioData file;
    ASSERT_TRUE(file.newImage(modelEntry(0).identity(), 1, false));
    file.writeByte(0x1D00, 0x42);
    save(file, path("new.dat"));

    auto clean = startRadio({"--model", "0"});
    CliRun r = run("write --verify --port " + clean->path() + " " + path("new.dat"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("holds what was written"), std::string::npos) << r.err;
    r = run("verify --port " + clean->path() + " " + path("new.dat"));
    EXPECT_EQ(r.status, 0) << r.err;
    clean->stop();

    auto failing = startRadio({"--model", "0", "--fault", "corrupt-byte=0x1D01"});
    r = run("write --verify --port " + failing->path() + " " + path("new.dat"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("0x1D01."), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("complete"), std::string::npos) << r.err;
    failing->stop();

    // A radio that never got the file differs at the one changed byte.
    auto other = startRadio({"--model", "0"});
    r = run("verify --port " + other->path() + " " + path("new.dat"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("0x1D00."), std::string::npos) << r.err;
    other->stop();
}

// Hostile lines: every radio command against a radio that is silent, answers
// noise, answers one byte of noise, hangs up mid-exchange, or answers at the
// wrong line speed. Each run ends on its own with exit 1 and a message, and
// leaves no output file or the old one as it was. One test per line, so
// they run side by side.
class HostileLineTest : public CliRadioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileLineTest, EveryRadioCommandEndsWithAMessage) {
    CRadioData file;
    ASSERT_TRUE(file.newImage(modelEntry(0).identity(), 1, false));
    save(file, path("file.dat"));
    const std::string previous = "previous contents";
    struct Command {
        std::string verb, rest;
    };
    std::ofstream(path("fw.hex")) << test::flash::kFirmware;
    std::ofstream(path("rom.hex")) << test::flash::kRomData;
    std::ofstream(path("voice.hex")) << test::flash::kVoice;
    const Command commands[] = {{"read", "-o " + path("out.dat")},
                                {"write", "--yes " + path("file.dat")},
                                {"radio-info", ""},
                                {"verify", "--yes " + path("file.dat")},
                                {"flash firmware", "--yes " + path("fw.hex")},
                                {"flash rom", "--yes " + path("rom.hex")},
                                {"flash voice", "--yes " + path("voice.hex")}};
    std::ofstream(path("out.dat"), std::ios::binary) << previous;
    // Each command has a radio of its own; they go side by side, as most of
    // their time is the program waiting out its time-outs.
    std::vector<CliRun> results(std::size(commands));
    {
        std::vector<std::jthread> runs;
        for (size_t i = 0; i < std::size(commands); ++i)
            runs.emplace_back([&, i] {
                auto sim = startRadio({"--model", "0", "--fault", GetParam()});
                results[i] = run(commands[i].verb + " --port " + sim->path() + " " + commands[i].rest,
                                 false, std::to_string(i));
                sim->stop();
            });
    }
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(commands[i].verb);
        EXPECT_EQ(results[i].status, 1) << results[i].err;
        EXPECT_NE(results[i].err.find("dlu310r-cli: "), std::string::npos) << results[i].err;
    }
    EXPECT_EQ(slurp(path("out.dat")), previous);
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileLineTest,
                         ::testing::Values("no-answer-at=9600", "garbage=1", "garbage=6",
                                           "short-garbage=2", "hang-up=6", "wrong-speed=2"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A radio of another model: the question needs a terminal or --yes.
TEST_F(CliRadioTest, WriteToAnotherModelNeedsYes) {
    CRadioData file;
    ASSERT_TRUE(file.newImage(modelEntry(4).identity(), 1, false));
    file.writeByte(0x1D00, 0x42);
    save(file, path("other.dat"));

    auto sim = startRadio({"--model", "0"}, path("memory.bin"));
    CliRun r = run("write --port " + sim->path() + " " + path("other.dat"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    r = run("write --yes --port " + sim->path() + " " + path("other.dat"));
    EXPECT_EQ(r.status, 0) << r.err;
    sim->stop();
    EXPECT_EQ(static_cast<uint8_t>(slurp(path("memory.bin"))[0x1D00]), 0x42);
}

// VHF data (LM-4402) into a UHF radio (LM-5502U): refused, --yes or not,
// with both named; the radio keeps its memory.
TEST_F(CliRadioTest, WriteOfAnotherModelOrBandIsRefusedEvenWithYes) {
    CRadioData file;
    ASSERT_TRUE(file.newImage(modelEntry(0).identity(), 1, false));
    file.writeByte(0x1D00, 0x42);
    save(file, path("vhf.dat"));

    auto sim = startRadio({"--model", "10"}, path("memory.bin"));
    for (const char* yes : {"", "--yes "}) {
        SCOPED_TRACE(yes);
        const CliRun r = run(std::string("write ") + yes + "--port " + sim->path() + " " +
                             path("vhf.dat"));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("The radio is an LM-5502U ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the data are for an LM-4402 ("), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--yes"), std::string::npos) << r.err;
    }
    sim->stop();
    const std::string memory = slurp(path("memory.bin"));
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_NE(static_cast<uint8_t>(memory[0x1D00]), 0x42);
    EXPECT_EQ(memory.substr(0x1F80, 5), "M5502");
}

// A lost reply during a read is asked for again: the read completes.
TEST_F(CliRadioTest, ReadAsksAgainForALostReply) {
    auto sim = startRadio({"--model", "0", "--fault", "drop-read=9"}, path("memory.bin"));
    const CliRun r = run("read --port " + sim->path() + " -o " + path("read.dat"));
    EXPECT_EQ(r.status, 0) << r.err;
    sim->stop();
    const std::string memory = slurp(path("memory.bin"));
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_EQ(imageOf(path("read.dat")), std::vector<uint8_t>(memory.begin(), memory.end()));
}

// A read that fails leaves no output file, and an older file of that name
// as it was.
TEST_F(CliRadioTest, FailedReadWritesNoFile) {
    std::ofstream(path("old.dat"), std::ios::binary) << "previous contents";
    struct Case {
        std::vector<std::string> radio;  // empty: no radio on the port at all
        std::string output;
    };
    // drop-reply=40..42: a radio that goes silent among the blocks it reads
    // out (a block whose reply never came is asked for twice more).
    for (const Case& c : {Case{{"--fault", "close-after=40"}, "new.dat"},
                          Case{{"--fault", "close-after=5"}, "old.dat"},
                          Case{{"--fault", "drop-reply=40", "--fault", "drop-reply=41", "--fault", "drop-reply=42"},
                               "old.dat"},
                          Case{{}, "new.dat"}}) {
        SCOPED_TRACE(c.radio.empty() ? "no radio" : c.radio[1]);
        std::unique_ptr<test::SimProcess> sim;
        std::string port = path("no-such-port");
        if (!c.radio.empty()) {
            sim = startRadio(c.radio);
            port = sim->path();
        }
        const CliRun r = run("read --port " + port + " --backup-dir " + path("backups") + " -o " +
                             path(c.output));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("dlu310r-cli: "), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(fs::exists(path("new.dat")));
        EXPECT_EQ(slurp(path("old.dat")), "previous contents");
        EXPECT_FALSE(fs::exists(path("backups")));
    }
}

// Data the radio would not give: a radio whose model code begins with "E"
// has data that cannot be used, and a radio that leaves a region empty
// gives no true copy. Both fail without an output file, keeping what came
// in the backup; --allow-empty-blocks takes the holes.
TEST_F(CliRadioTest, ReadOfUnusableOrIncompleteDataSavesNothingByDefault) {
    struct Case {
        std::vector<std::string> radio;
        std::string options;
        int status;
        std::string inMessage;
    };
    for (const Case& c :
         {Case{{"--identity", "E4402"}, "", 1, "cannot be used"},
          Case{{"--fault", "empty-block=0x0400"}, "", 1, "0x0400-0x043F"},
          Case{{"--fault", "empty-block=0x0400"}, "--allow-empty-blocks ", 0, "0x0400-0x043F"}}) {
        SCOPED_TRACE(c.radio[1] + " " + c.options);
        fs::remove(path("read.dat"));
        fs::remove_all(path("backups"));
        auto sim = startRadio(c.radio);
        const CliRun r = run("read --port " + sim->path() + " " + c.options + "--backup-dir " +
                             path("backups") + " -o " + path("read.dat"));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(path("read.dat")), c.status == 0);
        ASSERT_TRUE(fs::exists(path("backups")));
        EXPECT_FALSE(fs::is_empty(path("backups")));
    }
}

// The tool names the cause and its own option, not the application's menu.
TEST_F(CliRadioTest, APortThatCannotBeOpenedIsExplainedInTheToolsTerms) {
    ASSERT_EQ(run("new --model 2 -o " + path("image.dat")).status, 0);
    const std::string port = path("no-such-port");
    for (const std::string& command :
         {"radio-info --port " + port, "read --port " + port + " -o " + path("out.dat"),
          "write --yes --port " + port + " " + path("image.dat")}) {
        SCOPED_TRACE(command);
        const CliRun r = run(command);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("The serial port " + port + " does not exist"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("--port DEVICE"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Setup"), std::string::npos) << r.err;
    }
}

TEST_F(CliRadioTest, RadioInfoShowsModelAndVersion) {
    struct Case {
        std::string version;
        bool checksum;  // firmware up to V1.05.00 has no checksum command
    };
    for (const Case& c : {Case{"V2.08.05", true}, Case{"V1.05.00", false}}) {
        SCOPED_TRACE(c.version);
        auto sim = startRadio({"--model", "3", "--serial", "SN-4711", "--firmware-version", c.version});
        const CliRun r = run("radio-info --port " + sim->path());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("LM-4402H\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" SN-4711\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" " + c.version + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("136-174 MHz"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Checksum") != std::string::npos, c.checksum) << r.out;
    }
}

TEST_F(CliRadioTest, RadioReadPasswordFromAFile) {
    std::ofstream(path("right.txt")) << "123456\n";
    std::ofstream(path("wrong.txt")) << "654321\n";
    struct Case {
        std::string option;
        int status;
        std::string inMessage;
    };
    for (const Case& c : {Case{"--radio-password-file " + path("right.txt"), 0, "complete"},
                          Case{"--radio-password-file " + path("wrong.txt"), 1, "incorrect"},
                          Case{"--radio-password-file " + path("missing.txt"), 1, "missing.txt"},
                          Case{"", 1, "--radio-password-file"}}) {
        SCOPED_TRACE(c.option);
        fs::remove(path("read.dat"));
        auto sim = startRadio({"--read-password", "123456"});
        const CliRun r = run("read --port " + sim->path() + " " + c.option + " --backup-dir " +
                             path("backups") + " -o " + path("read.dat"));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(path("read.dat")), c.status == 0);
    }
}

TEST_F(CliRadioTest, ExportThenImportGivesTheSameExportFile) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(4).identity(), 1, false));
    for (const ChannelRef& ch : listChannels(data))
        deleteChannel(data, ch.zone - 1, ch.channel - 1);
    struct Channel {
        int zone, channel;
        const char *rx, *tx, *rxTone;
    };
    for (const Channel& ch :
         {Channel{1, 1, "150.0075", "150.0125", "88.5"}, Channel{1, 5, "136.0", "", "D023N"},
          Channel{3, 64, "173.9975", "172.5", ""}}) {
        ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, ch.zone - 1, ch.channel - 1, ch.rx));
        if (*ch.tx) {
            ASSERT_TRUE(
                setChannelItemText(data, kItemTxFrequency, ch.zone - 1, ch.channel - 1, ch.tx));
        }
        if (*ch.rxTone) {
            ASSERT_TRUE(
                setChannelItemText(data, kItemRxTone, ch.zone - 1, ch.channel - 1, ch.rxTone));
        }
    }
    save(data, path("source.dat"));

    CliRun r = run("export " + path("source.dat") + " -o " + path("first.itm"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first = slurp(path("first.itm"));
    EXPECT_NE(first.find("173.9975"), std::string::npos) << first;

    // Into a new image of the same variant, and over the data file itself.
    for (const std::string& target : {std::string("--model 4"), "--base " + path("source.dat")}) {
        SCOPED_TRACE(target);
        r = run("import " + path("first.itm") + " " + target + " -o " + path("imported.dat"));
        ASSERT_EQ(r.status, 0) << r.err;
        r = run("export " + path("imported.dat") + " -o " + path("second.itm"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(slurp(path("second.itm")), first);
    }
}

TEST_F(CliRadioTest, WrongUsageExitsWithTwoAndTouchesNothing) {
    const std::string out = path("out.dat");
    const std::string file = path("some.dat");
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(), 1, false));
    save(data, file);
    for (const std::string& args : std::vector<std::string>{
             "read -o " + out,
             std::string("read --port /dev/null"),
             "read --port /dev/null -o " + out + " extra",
             "read --port /dev/null --password " + out,
             "read --port /dev/null --yes=1 -o " + out,
             "read --port /dev/null -o",
             "write " + file,
             std::string("write --port /dev/null"),
             "write --port /dev/null " + file + " " + file,
             "write --port /dev/null --recovery 1234 " + file,
             std::string("radio-info"),
             std::string("radio-info --port /dev/null extra"),
             "export " + file,
             "export -o " + out,
             "import x.itm -o " + out,
             "import x.itm --model 1 --base " + file + " -o " + out,
             "import x.itm --model -1 -o " + out,
             "import x.itm --model 16 -o " + out,
             std::string("import x.itm --model 1"),
         }) {
        SCOPED_TRACE(args);
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: dlu310r-cli"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace dlu
