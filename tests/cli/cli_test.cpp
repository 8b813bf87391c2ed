// Runs the built dlu310r-cli and checks its output and exit status.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "test_paths.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

using test::CliRun;

class CliTest : public test::CliFixture {
  protected:
    // Splits text at '\n' with getline, so a final newline adds no empty element: "a\n\nb\n" gives
    // {"a", "", "b"}, and empty text gives an empty vector. A '\r' before a newline stays on its
    // line.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(CliTest, ModelsListsTheSixteenVariants) {
    // Row, full name (spacing as the radio has it), type label, band.
    struct Row {
        const char* fullName;
        const char* type;
        const char* band;
    };
    // Indexed by row number, so expected[6] is the row that 'new --model 6' uses. The names keep
    // their uneven inner spacing because the output is compared character for character.
    const Row expected[16] = {
        {"LM-4402      [VHF]: M", "(M)", "136-174 MHz"},  {"LM-4402      [VHF]: E", "(E)", "136-174 MHz"},
        {"LM-4402V   [VHF]: K", "(K)", "136-174 MHz"},    {"LM-4402H    [VHF]: M", "(M)", "136-174 MHz"},
        {"LM-4402H    [VHF]: M4", "(M4)", "136-174 MHz"}, {"LM-4402H    [VHF]: K", "(K)", "136-174 MHz"},
        {"LM-4402HV  [VHF]: K", "(K)", "136-174 MHz"},    {"LM-5502      [UHF]: M", "(M)", "450-520 MHz"},
        {"LM-5502      [UHF]: E", "(E)", "400-470 MHz"},  {"LM-5502      [UHF]: M", "(M)", "400-470 MHz"},
        {"LM-5502U    [UHF]: K", "(K)", "450-520 MHz"},   {"LM-5502H    [UHF]: M", "(M)", "450-520 MHz"},
        {"LM-5502H    [UHF]: M4", "(M4)", "400-470 MHz"}, {"LM-5502H    [UHF]: K", "(K)", "450-520 MHz"},
        {"LM-5502H    [UHF]: K", "(K)", "400-470 MHz"},   {"LM-5502HU  [UHF]: K", "(K)", "450-520 MHz"},
    };
    CliRun r = run("models");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    // The output must have exactly sixteen lines; ASSERT stops here so rows[row] below never reads
    // past the end.
    ASSERT_EQ(rows.size(), 16u);
    // Pads with spaces to at least `width` but never cuts: "LM-4402H    [VHF]: M4" has 21
    // characters and gains one space to reach 22, while a longer name would pass through
    // unchanged.
    const auto padded = [](std::string text, size_t width) {
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    for (int row = 0; row < 16; ++row) {
        const Row& e = expected[row];
        // The row number is right-aligned in two places, so row 3 starts " 3  " and row 12 starts
        // "12  ". The name column is 22 wide, the type column 5 wide, and single spaces separate
        // the columns.
        EXPECT_EQ(rows[row], (row < 10 ? " " : "") + std::to_string(row) + "  " +
                                 padded(e.fullName, 22) + " " + padded(e.type, 5) + " " + e.band);
    }
}

TEST_F(CliTest, WrongUsageExitsWithTwoAndWritesNothing) {
    // Every case below checks this one path, so none of the refused command lines may create it,
    // not even those that name it with -o.
    const std::string out = path("out.dat");
    for (const std::string& args : {
             std::string(""),
             std::string("bogus"),
             std::string("models extra"),
             "new -o " + out,
             std::string("new --model 1"),
             "new --model -1 -o " + out,
             "new --model 16 -o " + out,
             "new --model 1x -o " + out,
             "new --model 1 --signaling tone5 -o " + out,
             "new --model 2 --signaling 5tone -o " + out,  // a type (K) radio has no 5-tone
             "new --model 1 --signaling mdc -o " + out,    // nor has a type (E) MDC-1200
             std::string("info"),
             std::string("info a.dat b.dat"),
             std::string("dump --password 1234 a.dat"),
             std::string("dump --password-file"),
         }) {
        // Labels any failure inside this iteration with the command line that caused it.
        SCOPED_TRACE(args);
        CliRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(fs::exists(out));
    }
}

// Each wrong command line: status 2, one line naming the fault, then the
// command's usage.
TEST_F(CliTest, UsageErrorsNameTheFaultAndShowTheUsage) {
    const std::string info = "usage: dlu310r-cli info [--password-file FILE] FILE.dat\n";
    const std::string newUsage =
        "usage: dlu310r-cli new --model ROW [--signaling sendral|mdc|5tone] -o FILE.dat\n";
    struct Case {
        std::string args, expected;
    };
    // "--bogus=1" is reported whole, with its value. After "--", "--help" counts as a second file
    // rather than an option. "--model=16" shows that the '=' form is parsed as a value and then
    // range-checked.
    const Case cases[] = {
        {"info --bogus a.dat", "dlu310r-cli: unknown option '--bogus'\n" + info},
        {"info --bogus=1 a.dat", "dlu310r-cli: unknown option '--bogus=1'\n" + info},
        {"info -x a.dat", "dlu310r-cli: unknown option '-x'\n" + info},
        {"models --help=1", "dlu310r-cli: unknown option '--help=1'\nusage: dlu310r-cli models\n"},
        {"info a.dat --password-file",
         "dlu310r-cli: option '--password-file' needs a value\n" + info},
        {"new -o", "dlu310r-cli: option '-o' needs a value\n" + newUsage},
        {"info a.dat b.dat", "dlu310r-cli: unexpected argument 'b.dat'\n" + info},
        {"info -- a.dat --help", "dlu310r-cli: unexpected argument '--help'\n" + info},
        {"models extra", "dlu310r-cli: unexpected argument 'extra'\nusage: dlu310r-cli models\n"},
        {"new --model=16 -o x.dat",
         "dlu310r-cli: --model takes a row from 0 to 15 (see 'dlu310r-cli models')\n" + newUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        // stderr must match exactly: one fault line followed by that command's own usage line, and
        // nothing at all on stdout.
        EXPECT_EQ(r.err, c.expected);
        EXPECT_EQ(r.out, "");
    }
}

// The top-level help lists every command on a line of its own; a command's
// help names its options.
TEST_F(CliTest, HelpNamesTheCommandsAndTheirOptions) {
    struct Case {
        const char* args;
        std::vector<std::string> named;
    };
    // Each command name is wrapped in "\n  " and a trailing space. A match therefore means the
    // name starts its own line, is indented two spaces and has text after it, not merely that it
    // appears somewhere in the help.
    const Case cases[] = {
        {"--help",
         {"\n  models ", "\n  new ", "\n  info ", "\n  dump ", "\n  items ", "\n  get ", "\n  set ",
          "\n  diff ", "\n  read ", "\n  write ", "\n  radio-info ", "\n  export ", "\n  import "}},
        {"new --help", {"--signaling"}},
        {"read --help", {"--radio-password-file", "--allow-empty-blocks"}},
        {"write --help", {"--recovery"}},
        {"radio-info --help", {"--port"}},
        {"import --help", {"--base"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& name : c.named) EXPECT_NE(r.out.find(name), std::string::npos) << name << " in\n" << r.out;
    }
}

// Every command's and subcommand's --help: exit 0, its subcommands listed,
// and a one-line description beside every option.
TEST_F(CliTest, EveryHelpListsSubcommandsAndDescribesEveryOption) {
    struct Case {
        std::string command;
        std::vector<std::string> subcommands;
    };
    const Case cases[] = {
        {"fleet", {"write"}},        {"flash", {"firmware", "rom", "voice"}},
        {"tuning", {"read", "write", "show"}},
        {"models", {}}, {"new", {}}, {"info", {}}, {"dump", {}}, {"read", {}}, {"write", {}},
        {"verify", {}}, {"radio-info", {}}, {"export", {}}, {"import", {}}, {"items", {}},
        {"get", {}}, {"set", {}}, {"diff", {}}, {"print", {}}, {"alert-wav", {}},
        {"hex-info", {}}, {"fleet write", {}}, {"flash firmware", {}}, {"flash rom", {}},
        {"flash voice", {}}, {"tuning read", {}}, {"tuning write", {}}, {"tuning show", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun r = run(c.command + " --help");
        // ASSERT inside the loop ends the whole test at the first help that does not exit 0, so
        // later commands are not checked.
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& sub : c.subcommands)
            EXPECT_NE(r.out.find("\n  " + sub), std::string::npos) << sub << " in\n" << r.out;
        // An option line: its names, a value's type, then the description
        // (on the line itself, or on the next one when the names are long).
        std::istringstream in(r.out);
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        for (size_t i = 0; i < rows.size(); ++i) {
            std::istringstream words(rows[i]);
            std::string first;
            // Only lines whose first word starts with '-' are treated as option lines; headings,
            // usage and prose lines are skipped. The index on first is valid because the
            // extraction succeeded.
            if (!(words >> first) || first[0] != '-') continue;
            bool described = false;
            for (std::string w; words >> w;) {
                // Words that belong to the option's syntax rather than its description. For "-o,
                // --output TEXT  Where to write", "-o," ends in a comma, "--output" starts with
                // '-', and "TEXT" is a type, so "Where" is the first descriptive word.
                const bool typeWord = w == "TEXT" || w == "INT" || w == "..." || w[0] == '-' ||
                                      w == "[0]" || w.back() == ',' || w == "TEXT:FILE";
                if (!typeWord) described = true;
            }
            // When the option line holds only syntax, the description may sit on the next line.
            // That line must be indented at least four spaces and must not itself begin with an
            // option.
            if (!described && i + 1 < rows.size()) {
                std::istringstream next(rows[i + 1]);
                std::string w;
                described = (next >> w) && w[0] != '-' && rows[i + 1].starts_with("    ");
            }
            EXPECT_TRUE(described) << "no description: " << rows[i] << "\n" << r.out;
        }
    }
    // A command of subcommands named alone says which it has.
    const CliRun alone = run("fleet");
    // A command that only groups subcommands is a usage error when named alone, and its message
    // lists them.
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("'fleet' needs one of its commands: write"), std::string::npos)
        << alone.err;
}

TEST_F(CliTest, VersionOfBothTools) {
    CliRun r = run("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "dlu310r-cli 1.31\n");

    // The simulator is run through the shell, which sends both of its streams into sim.out so one
    // file holds its output and any error text.
    const std::string sim = dlu::test::binDir() + "/dlu310r-radiosim --version >" + path("sim.out") + " 2>&1";
    const int raw = std::system(sim.c_str());
    // std::system returns a wait status, not an exit code. WIFEXITED rules out a signal, and
    // WEXITSTATUS then extracts the code.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << slurp(path("sim.out"));
    EXPECT_EQ(slurp(path("sim.out")), "dlu310r-radiosim 1.31\n");
}

TEST_F(CliTest, NewThenInfo) {
    struct Case {
        std::string args;
        std::string model, signaling;
        int zones;
    };
    // Without --signaling the file gets "sendral". Rows 6, 12 and 9 match the models test's table
    // (LM-4402HV, LM-5502H, LM-5502). The zone count differs by model: 2 or 4.
    for (const Case& c : {Case{"--model 6", "LM-4402HV", "sendral", 2},
                          Case{"--model 6 --signaling mdc", "LM-4402HV", "mdc", 2},
                          Case{"--model 12 --signaling 5tone", "LM-5502H", "5tone", 4},
                          Case{"--model 9 --signaling=5tone", "LM-5502", "5tone", 2}}) {
        SCOPED_TRACE(c.args);
        // One path is reused by every case, so 'new' must succeed when the file already exists.
        const std::string file = path("new.dat");
        CliRun r = run("new " + c.args + " -o " + file);
        ASSERT_EQ(r.status, 0) << r.err;
        // Every model and signaling choice gives a file of the same size.
        EXPECT_EQ(fs::file_size(file), 8257u);

        r = run("info " + file);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> info = lines(r.out);
        ASSERT_EQ(info.size(), 8u) << r.out;
        // rfind(x, 0) == 0 is a starts-with test: the model line may carry more text after the
        // name.
        EXPECT_EQ(info[0].rfind("model: " + c.model, 0), 0u) << info[0];
        EXPECT_EQ(info[3], "signaling: " + c.signaling);
        EXPECT_EQ(info[4], "zones: " + std::to_string(c.zones));
        EXPECT_EQ(info[5].rfind("channels: ", 0), 0u);
    }
}

// A file written by the program itself with a known embedded message.
TEST_F(CliTest, InfoAndDumpShowTheImage) {
    // The image is built in-process, not through the CLI, so the exact bytes that info and dump
    // must show are known.
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(6).identity(), 1, true));
    const std::string first = "WELCOME", second = "UNIT 7";
    // Both 32-byte message lines are first filled with 0xFF, then the text goes at the start of
    // each. Info must print "WELCOME" with nothing after it, so the 0xFF padding is not shown as
    // text.
    for (int i = 0; i < 64; ++i) data.writeByte(0x1D40 + i, 0xFF);
    for (size_t i = 0; i < first.size(); ++i)
        data.writeByte(0x1D40 + static_cast<int>(i), first[i]);
    for (size_t i = 0; i < second.size(); ++i)
        data.writeByte(0x1D60 + static_cast<int>(i), second[i]);
    CFileInfo info(data, systemFileSystem());
    info.setPath(path("known.dat"));
    ASSERT_TRUE(info.write());

    CliRun r = run("info " + path("known.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("message line 1: WELCOME\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("message line 2: UNIT 7\n"), std::string::npos) << r.out;

    r = run("dump " + path("known.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    // Each row shows 16 bytes, so 512 rows cover 8192 bytes, and the row for address A is A / 16:
    // 0x1D40 is row 0x1D4.
    ASSERT_EQ(rows.size(), 512u);
    // Address, sixteen hex bytes, then the same bytes as text, with '.' standing for each 0xFF.
    EXPECT_EQ(rows[0x1D4],
              "1D40  57 45 4C 43 4F 4D 45 FF FF FF FF FF FF FF FF FF  WELCOME.........");
    char expected[100];
    const Image& im = data.image();
    // Only the first eight bytes at 0x1F80 are compared, and they are taken from the image itself.
    // The check therefore holds whatever values newImage puts there for this model.
    std::snprintf(expected, sizeof expected, "1F80  %02X %02X %02X %02X %02X %02X %02X %02X",
                  im[0x1F80], im[0x1F81], im[0x1F82], im[0x1F83], im[0x1F84], im[0x1F85],
                  im[0x1F86], im[0x1F87]);
    EXPECT_EQ(rows[0x1F8].rfind(expected, 0), 0u) << rows[0x1F8];
}

TEST_F(CliTest, RefusedFilesFailWithTheirMessage) {
    CliRun r = run("new --model 1 -o " + path("ok.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string good = slurp(path("ok.dat"));
    // short.dat is a valid file missing its last byte; text.dat is arbitrary text. Both must be
    // refused.
    std::ofstream(path("short.dat"), std::ios::binary) << good.substr(0, good.size() - 1);
    std::ofstream(path("text.dat"), std::ios::binary) << "hello, this is not a codeplug\n";

    for (const char* name : {"missing.dat", "short.dat", "text.dat"}) {
        for (const char* command : {"info", "dump"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            r = run(std::string(command) + " " + path(name));
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.out.empty());
            EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
            // A file that is not there is said to be missing, not damaged.
            const bool missing = std::string(name) == "missing.dat";
            // Both checks hold in both cases: a missing file says "does not exist" and never
            // "damaged", and a file that is present but refused says "damaged" and never "does not
            // exist".
            EXPECT_EQ(r.err.find("does not exist") != std::string::npos, missing) << r.err;
            EXPECT_EQ(r.err.find("damaged") == std::string::npos, missing) << r.err;
        }
    }
    // A folder that does not exist: the system's words, nothing written.
    r = run("new --model 1 -o " + path("none/x.dat"));
    EXPECT_EQ(r.status, 1);
    // The failure message must name the path the user gave, not just the system's reason.
    EXPECT_NE(r.err.find("none/x.dat"), std::string::npos) << r.err;
}

TEST_F(CliTest, PasswordFromAFileOnly) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(), 1, true));
    CFileInfo info(data, systemFileSystem());
    ASSERT_TRUE(info.setDataFilePassword("4711"));
    info.setPath(path("locked.dat"));
    ASSERT_TRUE(info.write());
    // The trailing newline in the file must not count as part of the password, since right.txt is
    // accepted.
    std::ofstream(path("right.txt")) << "4711\n";
    std::ofstream(path("wrong.txt")) << "4712\n";

    EXPECT_EQ(run("info --password-file " + path("right.txt") + " " + path("locked.dat")).status,
              0);
    EXPECT_EQ(run("info --password-file " + path("wrong.txt") + " " + path("locked.dat")).status,
              1);
    // A password file that cannot be read is a failure (1), not a usage error (2).
    EXPECT_EQ(run("dump --password-file " + path("missing.txt") + " " + path("locked.dat")).status,
              1);
    // No terminal and no password file: refused, and the user is told how.
    CliRun r = run("info " + path("locked.dat"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--password-file"), std::string::npos) << r.err;
}

// Export and import that cannot be done: exit 1 with the reason, no output
// file left behind, and a base data file as it was.
TEST_F(CliTest, ExportAndImportFailuresExitWithOneAndLeaveNoFile) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(), 1, true));
    CFileInfo info(data, systemFileSystem());
    info.setPath(path("base.dat"));
    ASSERT_TRUE(info.write());
    // The base file's bytes are kept so every case can prove that a failed import with --base left
    // it unchanged.
    const std::string base = slurp(path("base.dat"));
    ASSERT_EQ(run("export " + path("base.dat") + " -o " + path("good.itm")).status, 0);
    std::ofstream(path("bad.itm")) << "not an export file\n1,2,3\n";
    std::ofstream(path("bad.dat"), std::ios::binary) << "not a data file";
    // Readable CSV whose rows name zone 9 and channel 99. The import must reject these values, not
    // the file's format.
    std::ofstream(path("refused.csv")) << "zone,channel,rx-frequency\n9,1,150\n1,99,150\n";

    struct Case {
        std::string args;
        std::string output;  // must not exist afterwards
    };
    const Case cases[] = {
        {"export " + path("bad.dat") + " -o " + path("out.itm"), "out.itm"},
        {"export " + path("missing.dat") + " -o " + path("out.itm"), "out.itm"},
        {"export " + path("base.dat") + " -o " + path("no-dir/out.itm"), "no-dir/out.itm"},
        {"import " + path("bad.itm") + " --model 0 -o " + path("out.dat"), "out.dat"},
        {"import " + path("bad.itm") + " --base " + path("base.dat") + " -o " + path("out.dat"),
         "out.dat"},
        {"import " + path("missing.itm") + " --model 0 -o " + path("out.dat"), "out.dat"},
        {"import " + path("good.itm") + " --model 0 -o " + path("no-dir/out.dat"),
         "no-dir/out.dat"},
        {"import " + path("good.itm") + " --base " + path("bad.dat") + " -o " + path("out.dat"),
         "out.dat"},
        {"export --csv " + path("bad.dat") + " -o " + path("out.csv"), "out.csv"},
        {"import --csv " + path("refused.csv") + " --model 0 -o " + path("out.dat"), "out.dat"},
        {"import --csv " + path("missing.csv") + " --model 0 -o " + path("out.dat"), "out.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        // Every failure message starts with the tool's name prefix.
        EXPECT_EQ(r.err.rfind("dlu310r-cli: ", 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(path(c.output)));
        EXPECT_EQ(slurp(path("base.dat")), base);
    }
    // Writing to no-dir/... must fail without creating the folder on the way.
    EXPECT_FALSE(fs::exists(path("no-dir")));
}

// A channel plan kept in a spreadsheet: imported into a new image, exported
// again, and imported over that image gives the same channels back.
TEST_F(CliTest, CsvChannelListExportThenImportGivesTheSameChannels) {
    // Spreadsheet-style input: a UTF-8 byte-order mark, ';' separators, decimal commas and CRLF
    // line endings. The second row leaves tx-frequency and rx-tone empty.
    std::ofstream(path("plan.csv")) << "\xEF\xBB\xBFzone;channel;rx-frequency;tx-frequency;rx-tone\r\n"
                                       "1;3;154,45;155,5;D023N\r\n"
                                       "2;16;150,0125;;\r\n";
    CliRun r = run("import --csv " + path("plan.csv") + " --model 0 -o " + path("a.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("export --csv " + path("a.dat") + " -o " + path("a.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string exported = slurp(path("a.csv"));
    // Export always writes ',' separators, decimal points with five decimals and CRLF line
    // endings. An empty tx-frequency comes back equal to the rx-frequency (150.01250 twice).
    EXPECT_EQ(exported.rfind("zone,channel,rx-frequency,tx-frequency,rx-tone,tx-tone,", 0), 0u);
    EXPECT_NE(exported.find("\r\n1,3,154.45000,155.50000,D023N,"), std::string::npos) << exported;
    EXPECT_NE(exported.find("\r\n2,16,150.01250,150.01250,"), std::string::npos) << exported;

    r = run("import --csv " + path("a.csv") + " --base " + path("a.dat") + " -o " + path("b.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Channels imported: 2."), std::string::npos) << r.out;
    ASSERT_EQ(run("export --csv " + path("b.dat") + " -o " + path("b.csv")).status, 0);
    // Importing the exported list over a.dat and exporting again must reproduce the CSV byte for
    // byte, so the round trip loses nothing.
    EXPECT_EQ(slurp(path("b.csv")), exported);
}

}  // namespace
}  // namespace dlu
