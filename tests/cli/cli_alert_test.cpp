// dlu310r-cli alert-wav, and the alert patterns through get and set.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// Adds newFile, which writes a default image for model 0 with the new command and returns its
// path. EXPECT lets the caller carry on and report its own failures.
class CliAlertTest : public test::CliFixture {
  protected:
    std::string newFile(const std::string& name) {
        const std::string p = path(name);
        CliRun r = run("new --model 0 -o " + p);
        EXPECT_EQ(r.status, 0) << r.err;
        return p;
    }
};

// FNV-1a over the string's bytes; the cast keeps bytes from 0x80 up unsigned, so the result
// matches the byte-vector version in the synthesis test.
uint32_t fnv1a(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

TEST_F(CliAlertTest, WritesTheFactoryPatternAsTheAlertTestPlaysIt) {
    const std::string a = newFile("a.dat");
    CliRun r = run("alert-wav " + a + " 1 -o " + path("one.wav"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string wave = slurp(path("one.wav"));
    // 44 header bytes plus five steps of 2205 samples, one byte each.
    ASSERT_EQ(wave.size(), 11069u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    // The data chunk id sits at offset 36 of the header.
    EXPECT_EQ(wave.substr(36, 4), "data");
    EXPECT_EQ(fnv1a(wave), 0xc7b4a68au);  // the same bytes as the synthesis test's
    // Pattern 8: 14 steps of 50 ms.
    ASSERT_EQ(run("alert-wav " + a + " 8 --output=" + path("eight.wav")).status, 0);
    // The header plus 14 steps of 1102 samples each.
    EXPECT_EQ(fs::file_size(path("eight.wav")), 44u + 14u * 1102u);
}

TEST_F(CliAlertTest, BadPatternsAndEmptyPatternsWriteNothing) {
    const std::string a = newFile("a.dat");
    // Pattern numbers outside 1 to 8, and anything that is not a plain number, are usage errors
    // with status 2.
    for (const char* pattern : {"0", "9", "x", "1x", "-1"}) {
        CliRun r = run("alert-wav " + a + " " + pattern + " -o " + path("x.wav"));
        EXPECT_EQ(r.status, 2) << pattern;
        EXPECT_NE(r.err.find("1 to 8"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run("alert-wav " + a + " 1").status, 2);  // no -o
    // Pattern 1 without a used step.
    const std::string b = path("b.dat");
    // Zeroing all five step lengths of pattern 1 (index 0) leaves it with no used step.
    ASSERT_EQ(run("set " + a + " alert-step1-length:0=0 alert-step2-length:0=0 alert-step3-length:0=0"
                  " alert-step4-length:0=0 alert-step5-length:0=0 -o " + b).status, 0);
    CliRun empty = run("alert-wav " + b + " 1 -o " + path("x.wav"));
    // An empty pattern fails with status 1 and creates no file; an unreadable input fails the same
    // way.
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("nothing to play"), std::string::npos) << empty.err;
    EXPECT_FALSE(fs::exists(path("x.wav")));
    EXPECT_EQ(run("alert-wav " + path("missing.dat") + " 1 -o " + path("x.wav")).status, 1);
}

TEST_F(CliAlertTest, PatternItemsTakeThePatternAsIndex) {
    const std::string a = newFile("a.dat");
    const std::string b = path("b.dat");
    // Values past the item limits are stored at the limits: 3000 reads back as 2500, 15 as 10 and
    // 300 as 255.
    CliRun set = run("set " + a + " alert-step2-frequency:7=3000 alert-step2-length:7=15 alert-repeat:7=Continuous"
                     " alert-pause:7=300 5890:3=Off -o " + b);
    ASSERT_EQ(set.status, 0) << set.err;
    // Numeric addresses with a pattern index work like names, and the output prints the item's
    // name; 5890:0 shows pattern 1 is untouched by the change to pattern 4.
    CliRun got = run("get " + b + " 5892:7 5893:7 5888:7 5889:7 5890:3 5890:0");
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out,
              "5892:7 alert-step2-frequency = 2500\n"
              "5893:7 alert-step2-length = 10\n"
              "5888:7 alert-repeat = Continuous\n"
              "5889:7 alert-pause = 255\n"
              "5890:3 alert-step1-frequency = Off\n"
              "5890:0 alert-step1-frequency = 2100\n");
    // Index 8 lies beyond the eight patterns and fails.
    EXPECT_EQ(run("get " + b + " 5890:8").status, 1);
    CliRun items = run("items --window special-alert-tone");
    ASSERT_EQ(items.status, 0);
    EXPECT_NE(items.out.find("alert-step16-length"), std::string::npos);
}

}  // namespace
}  // namespace dlu
