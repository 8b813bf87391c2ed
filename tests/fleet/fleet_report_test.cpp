// The fleet report on disk: lines read back as written, and the rows a
// resumed job counts as done.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "fleet/fleet_report.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Each test works in its own fresh temporary folder, removed afterwards.
class FleetReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "dlu-fleet-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The values carry a quoted comma, and results other than done get a reason with a line break, so
// reading back exercises the CSV quoting.
ReportRecord record(int row, const char* serial, std::string_view result) {
    return {row, serial, "LM-4402", "own-id=1001 message-line-1=\"A, B\"", std::string(result), "passed",
            "2026-12-14 09:30:05", result == kResultDone ? "" : "line\nbroken"};
}

TEST_F(FleetReportTest, EachRadioIsOnDiskAtOnceAndReadsBack) {
    Message why;
    FleetReport report(systemFileSystem(), path("report.csv"));
    // A missing file loads as an empty report.
    ASSERT_TRUE(report.load(why));  // no file yet: an empty report
    ASSERT_TRUE(report.add(record(0, "S0", kResultDone), why));
    // On disk before the next radio, heading first.
    std::ifstream in(path("report.csv"));
    std::string heading;
    // getline splits at LF only, so the heading keeps the CR of the CRLF line ending.
    std::getline(in, heading);
    EXPECT_EQ(heading, "row,serial number,model,values,result,verify,date and time,reason\r");
    ASSERT_TRUE(report.add(record(1, "S1", kResultFailed), why));
    ASSERT_TRUE(report.add(record(2, "", kResultSkipped), why));

    // A second report on the same file shows that every add reached the disk.
    FleetReport again(systemFileSystem(), path("report.csv"));
    ASSERT_TRUE(again.load(why)) << messageText(why);
    ASSERT_EQ(again.records().size(), 3u);
    const ReportRecord& failed = again.records()[1];
    EXPECT_EQ(failed.row, 1);
    EXPECT_EQ(failed.serial, "S1");
    EXPECT_EQ(failed.values, "own-id=1001 message-line-1=\"A, B\"");
    EXPECT_EQ(failed.reason, "line\nbroken");
    EXPECT_EQ(failed.time, "2026-12-14 09:30:05");
}

TEST_F(FleetReportTest, OnlyDoneRowsCountForResumingAndForSerialNumbers) {
    Message why;
    FleetReport report(systemFileSystem(), path("r.csv"));
    ASSERT_TRUE(report.add(record(0, "S0", kResultDone), why));
    ASSERT_TRUE(report.add(record(1, "S1", kResultFailed), why));
    ASSERT_TRUE(report.add(record(2, "S2", kResultDone), why));
    ASSERT_TRUE(report.add(record(3, "", kResultDone), why));
    // Row 0 is done and row 1 failed, so the first row to resume is 1 of 5.
    EXPECT_EQ(report.firstRowNotDone(5), 1);
    EXPECT_EQ(report.rowOfSerial("S0"), 0);
    EXPECT_EQ(report.rowOfSerial("S1"), std::nullopt);  // failed: the radio may be written again
    EXPECT_EQ(report.rowOfSerial(""), std::nullopt);    // no serial tells no radio apart
    ASSERT_TRUE(report.add(record(1, "S1", kResultDone), why));
    // Once row 1 is redone, rows 0 to 3 are all done; the result is 4 whether the plan has 5 rows
    // or 4.
    EXPECT_EQ(report.firstRowNotDone(5), 4);
    EXPECT_EQ(report.firstRowNotDone(4), 4);
}

TEST_F(FleetReportTest, AFileThatIsNoReportIsRefusedAndLeftAlone) {
    // A wrong heading, an empty file, and a right heading with a non-numeric row are each refused.
    // An empty file is refused although a missing one loads.
    for (const char* text : {"row,serial\n0,S0\n", "", "row,serial number,model,values,result,verify,date and "
                                                      "time,reason\nx,S0,m,v,done,passed,t,\n"}) {
        SCOPED_TRACE(text);
        std::ofstream(path("other.csv"), std::ios::binary) << text;
        FleetReport report(systemFileSystem(), path("other.csv"));
        Message why;
        EXPECT_FALSE(report.load(why));
        EXPECT_EQ(why.textId, kOwnFleetReportUnreadable);
        std::ifstream in(path("other.csv"), std::ios::binary);
        // The refused file is left byte for byte as it was.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

}  // namespace
}  // namespace dlu
