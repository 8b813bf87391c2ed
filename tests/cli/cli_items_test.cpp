// dlu310r-cli items, get, set and diff on data files made by `new`.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/comparison.h"
#include "app/data_file.h"
#include "cli_fixture.h"
#include "i18n/english_texts.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "views/form_index.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// Fixture whose data files are made by the command line's own `new` and read back through
// CFileInfo.
class CliItemsTest : public test::CliFixture {
  protected:
    // A new data file of model row `row` (signaling option by name).
    std::string newFile(const std::string& name, int row, const std::string& signaling = "sendral") {
        const std::string p = path(name);
        CliRun r = run("new --model " + std::to_string(row) + " --signaling " + signaling + " -o " + p);
        EXPECT_EQ(r.status, 0) << r.err;
        return p;
    }
    // Reads a data file the way the program does. Anything other than kReadLoaded fails the test,
    // and the image then returned is whatever CRadioData holds.
    static Image imageOf(const std::string& p) {
        CRadioData data;
        CFileInfo info(data, systemFileSystem());
        info.setPath(p);
        EXPECT_EQ(info.read(), kReadLoaded) << p;
        return data.image();
    }
    // A shell word holding `text` as it stands.
    static std::string quoted(const std::string& text) {
        // Wraps the text in single quotes and turns each quote inside it into '\'' (close, escaped
        // quote, reopen), so it's becomes 'it'\''s'.
        std::string q = "'";
        for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        // getline drops the trailing newline, so text ending in \n gives no empty last line.
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(CliItemsTest, ItemsListsEveryWindowAndFiltersByOne) {
    CliRun all = run("items");
    ASSERT_EQ(all.status, 0) << all.err;
    // A repeated item is listed with ":i" after its code, as in 259:i.
    for (const char* expected : {"  512    time-out-timer", "optional-features", "key-assignment", "scan",
                                 "embedded-message", "1040    standard-vote-level", "  259:i  rx-tone"})
        EXPECT_NE(all.out.find(expected), std::string::npos) << expected;
    CliRun scan = run("items --window scan");
    ASSERT_EQ(scan.status, 0);
    EXPECT_NE(scan.out.find("look-back-time-a"), std::string::npos);
    EXPECT_EQ(scan.out.find("time-out-timer"), std::string::npos);
    // An unknown window name is a usage error, status 2.
    EXPECT_EQ(run("items --window nowhere").status, 2);
}

TEST_F(CliItemsTest, GetThenSetOfTheSameTextsGivesTheSameImage) {
    // Each pair is a model row and the signaling option name passed to `new`.
    for (auto [row, signaling] : {std::pair{0, "sendral"}, {3, "mdc"}, {4, "5tone"}, {2, "sendral"}}) {
        SCOPED_TRACE(std::to_string(row) + signaling);
        const std::string a = newFile("a.dat", row, signaling);
        const Image original = imageOf(a);
        // --show-secrets makes passwords print their characters, so they too can be fed back to
        // set.
        CliRun got = run("get --show-secrets " + a);
        ASSERT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(imageOf(a), original);  // get only reads
        std::string assignments;
        for (const std::string& line : lines(got.out)) {
            // A line reads "code name = value". The code is the text before the first space and
            // the value is everything after " = ", so "512 time-out-timer = 60" becomes '512=60'.
            const size_t eq = line.find(" = ");
            ASSERT_NE(eq, std::string::npos) << line;
            const std::string code = line.substr(0, line.find(' '));
            assignments += " " + quoted(code + "=" + line.substr(eq + 3));
        }
        const std::string b = path("b.dat");
        // Setting every item to the text get printed must give back the same bytes. diff must
        // agree, with status 0.
        CliRun set = run("set " + a + assignments + " -o " + b);
        ASSERT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(imageOf(b), original);
        CliRun diff = run("diff " + a + " " + b);
        EXPECT_EQ(diff.status, 0) << diff.out;
        EXPECT_EQ(diff.out, "No differences\n");
        // Removed so that each pass starts from freshly made files.
        fs::remove(a);
        fs::remove(b);
    }
}

TEST_F(CliItemsTest, SetClampsAsTheWindowDoesAndDiffShowsIt) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    CliRun set = run("set " + a + " time-out-timer=7 512=5000 1026=1 1036=1234 quick-vote-level=-97 -o " + b);
    // 512 given twice: the second text wins.
    ASSERT_EQ(set.status, 0) << set.err;
    const Image image = imageOf(b);
    // The time-out is stored in steps of 15 s: 5000 is lowered to the highest value, 1200, which
    // is stored as 1200 / 15 = 80.
    EXPECT_EQ(image[0x1305], 80);
    EXPECT_EQ(image[0x1383], 11);
    // A word item stored low byte first; 1234 is kept as 1230.
    EXPECT_EQ(image[0x138C] | (image[0x138D] << 8), 1230);
    EXPECT_EQ(image[0x1393], 97);
    CliRun got = run("get " + b + " 512 look-back-time-a 1039");
    ASSERT_EQ(got.status, 0) << got.err;
    // The values read back are the clamped ones: the quick vote level given as -97 reads -95.
    EXPECT_EQ(lines(got.out), (std::vector<std::string>{"512 time-out-timer = 1200",
                                                         "1026 look-back-time-a = 1.00",
                                                         "1039 quick-vote-level = -95"}));
    CliRun diff = run("diff " + a + " " + b);
    // Status 1 means the files differ. Each change is listed under its window path and its item
    // code and name.
    EXPECT_EQ(diff.status, 1);
    EXPECT_NE(diff.out.find("Optional Features > Common (1)\n"
                            "  Time-out Timer [s] [512 time-out-timer]: \"60\" -> \"1200\"\n"),
              std::string::npos)
        << diff.out;
    EXPECT_NE(diff.out.find("[1039 quick-vote-level]: "), std::string::npos) << diff.out;

    // The comparison window lists the same rows: they come from one place.
    CRadioData da, db;
    da.loadImage(imageOf(a));
    db.loadImage(imageOf(b));
    // English texts make the window's rows comparable, text for text, with what the command line
    // printed.
    test::useEnglishTexts();
    EXPECT_EQ(diff.out, comparisonText(compareImages(da, db, registeredForms())));
}

TEST_F(CliItemsTest, RepeatedItemsTakeAnIndex) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    ASSERT_EQ(run("set " + a + " numeric-entry:3=2000 -o " + b).status, 0);
    CliRun got = run("get " + b + " 566:3");
    EXPECT_EQ(got.out, "566:3 numeric-entry = 2000\n");
    // Index 16 is past the item's 16 entries, 0..15.
    EXPECT_EQ(run("get " + b + " 566:16").status, 1);
    EXPECT_EQ(lines(run("get " + b + " 566").out).size(), 16u);
    // Setting a repeated item needs an index; without one it is a usage error and no file is
    // written.
    EXPECT_EQ(run("set " + a + " 566=2000 -o " + path("c.dat")).status, 2);
    EXPECT_FALSE(fs::exists(path("c.dat")));
}

TEST_F(CliItemsTest, DiffOfAFileWithItselfIsEmptyAndBytesOutsideItemsShowAsRanges) {
    const std::string a = newFile("a.dat", 0);
    CliRun same = run("diff " + a + " " + a);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "No differences\n");

    // Bytes no item covers.
    CRadioData data;
    data.loadImage(imageOf(a));
    // XOR with 0xFF flips every bit, so each byte surely changes.
    data.writeByte(0x1E10, data.readByte(0x1E10) ^ 0xFF);
    data.writeByte(0x1E11, data.readByte(0x1E11) ^ 0xFF);
    data.writeByte(0x1E20, data.readByte(0x1E20) ^ 0xFF);
    CFileInfo info(data, systemFileSystem());
    info.setPath(path("b.dat"));
    ASSERT_TRUE(info.write());
    CliRun diff = run("diff " + a + " " + path("b.dat"));
    EXPECT_EQ(diff.status, 1);
    // 0x1E10 and 0x1E11 are next to each other and merge into one range; 0x1E20 stands alone,
    // which makes 2 ranges.
    EXPECT_EQ(diff.out, "Bytes outside every item (2)\n  0x1E10..0x1E11\n  0x1E20\n");
    // One file, or a second file that does not exist, is a usage error.
    EXPECT_EQ(run("diff " + a).status, 2);
    EXPECT_EQ(run("diff " + a + " " + path("missing.dat")).status, 2);
}

TEST_F(CliItemsTest, RefusedSetNamesTheItemAndWritesNothing) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    for (const std::string& assignment : {std::string("transceiver-password=12a"),
                                          std::string("message-line-1=") + std::string(33, 'x'),
                                          std::string("1536='\xE6\x97\xA5'"),
                                          std::string("voice-announcement=Loud")}) {
        SCOPED_TRACE(assignment);
        // The valid 512=600 comes first. One refused assignment must still stop the whole set, so
        // no output file appears.
        CliRun r = run("set " + a + " 512=600 " + assignment + " -o " + b);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(b));
    }
    CliRun usage = run("set " + a + " nosuchitem=1 -o " + b);
    // An unknown item is a usage error (status 2), while a refused value gives status 1.
    EXPECT_EQ(usage.status, 2);
    EXPECT_FALSE(fs::exists(b));
    // Items the variant does not have: my ID is 5-tone only.
    EXPECT_EQ(run("set " + a + " my-id=12 -o " + b).status, 1);
    EXPECT_FALSE(fs::exists(b));
}

// Passwords and the recovery number show as set or not set; their
// characters only with --show-secrets.
TEST_F(CliItemsTest, GetShowsSecretsOnlyWhenAsked) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    const CliRun set = run("set " + a + " transceiver-password=1234 read-password=4321 -o " + b);
    ASSERT_EQ(set.status, 0) << set.err;
    // set must not echo the password characters it stored.
    EXPECT_EQ(set.out.find("1234"), std::string::npos) << set.out;
    EXPECT_EQ(set.out.find("4321"), std::string::npos) << set.out;
    const std::string items = " 545 4864 4865 5120";
    CliRun got = run("get " + b + items);
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(lines(got.out), (std::vector<std::string>{
                                  "545 transceiver-password = set", "4864 read-password = set",
                                  "4865 overwrite-password = not set",
                                  "5120 recovery-number = not set"}));
    got = run("get " + b);
    EXPECT_EQ(got.out.find("1234"), std::string::npos);
    EXPECT_EQ(got.out.find("4321"), std::string::npos);
    got = run("get --show-secrets " + b + items);
    EXPECT_EQ(lines(got.out), (std::vector<std::string>{
                                  "545 transceiver-password = 1234", "4864 read-password = 4321",
                                  "4865 overwrite-password = ", "5120 recovery-number = "}));
    // diff shows only the change of state for a secret, never its characters.
    const CliRun diff = run("diff " + a + " " + b);
    EXPECT_EQ(diff.out.find("1234"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("[545 transceiver-password]: \"not set\" -> \"set\"\n"),
              std::string::npos)
        << diff.out;
}

// set takes a text only as the item's edit box would: typed key by key
// through the window's input filter and its length limit. A refusal names
// what the field takes.
TEST_F(CliItemsTest, SetRefusesWhatTheWindowsBoxWouldNotTake) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    struct Case {
        std::string assignment, reason;
    };
    // A password's text is shown as '(not shown)' even in its own refusal.
    const Case cases[] = {
        {"time-out-timer=abc", "512 time-out-timer: 'abc' refused: the field takes digits, 15..1200"},
        {"time-out-timer=-5", "512 time-out-timer: '-5' refused: the field takes digits, 15..1200"},
        {"time-out-timer=12345", "'12345' refused: the field takes digits, 15..1200"},
        {"257:0=abc", "257:0 rx-frequency: 'abc' refused: the field takes a number with a decimal point"},
        {"transceiver-password=12a", "545 transceiver-password: '(not shown)' refused: the field takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        const CliRun r = run("set " + a + " " + c.assignment + " -o " + b);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(b));
    }
    // What the box takes goes on to the item's own rules (60 is kept, 7 is
    // raised to the lowest time-out, 15).
    ASSERT_EQ(run("set " + a + " time-out-timer=7 -o " + b).status, 0);
    // 7 passes the box's digit filter and is then raised to 15, which is stored as 15 / 15 = 1.
    EXPECT_EQ(imageOf(b)[0x1305], 1);
}

TEST_F(CliItemsTest, TextItemsRoundTripInTheCodePage) {
    const std::string a = newFile("a.dat", 0);
    const std::string b = path("b.dat");
    // The UTF-8 text is stored in the radio's single-byte code page.
    ASSERT_EQ(run("set " + a + " " + quoted("message-line-1=Caf\xC3\xA9 \xE2\x82\xAC 5") + " -o " + b).status, 0);
    const Image image = imageOf(b);
    // "Caf" fills the first 3 bytes of the line, so é lands at 0x1D43. The euro sign, after é and
    // a space, lands at 0x1D45.
    EXPECT_EQ(image[0x1D43], 0xE9);
    EXPECT_EQ(image[0x1D45], 0x80);
    // get turns the code-page bytes back into the same UTF-8 text.
    EXPECT_EQ(run("get " + b + " 1536").out, "1536 message-line-1 = Caf\xC3\xA9 \xE2\x82\xAC 5\n");
}

}  // namespace
}  // namespace dlu
