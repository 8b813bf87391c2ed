// The fleet job against the simulated radio, row after row as the fleet
// window runs it: a row whose read-back fails is recorded as failed and the
// next row goes on with the next radio.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fleet/fleet_job.h"
#include "fleet/fleet_plan.h"
#include "fleet/fleet_report.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt_serial_port.h"
#include "counting_clock.h"
#include "sim_process.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// The technician answers OK to everything and never cancels.
class OkUi : public TransferUi {
  public:
    void progress(int, int, const std::string&) override {}
    int showMessage(const Message&) override { return kAnswerOk; }
    std::optional<std::string> askPassword(RadioPassword, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The log line of the fault, time stamp dropped.
std::string faultLine(const std::string& log, const std::string& fault) {
    const size_t at = log.find(fault);
    if (at == std::string::npos) return {};
    const size_t begin = log.rfind('\n', at) + 1;  // npos + 1 is 0
    std::string line = log.substr(begin, at - begin);
    const size_t stamp = line.find("] ");
    return stamp == std::string::npos ? line : line.substr(stamp + 2);
}

TEST(FleetSim, AFailedReadBackIsRecordedAndTheNextRowGoesOn) {
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        const char* faultNote;  // how the radio's log names it
    };
    // The write sends 484 frames; frame 520 is among the blocks read back.
    const Case cases[] = {
        {"a byte the radio stores wrongly", {"corrupt-byte=0x1D00"}, ""},
        // A block whose reply never came is asked for twice more.
        {"a radio that goes silent during the read-back", {"drop-reply=520", "drop-reply=521", "drop-reply=522"},
         "no answer (drop-reply fault)"},
    };
    CRadioData templ;
    ASSERT_TRUE(templ.newImage(modelEntry(0).identity(), 1, false));
    Message why;
    const std::optional<FleetPlan> plan = readFleetPlan("own-id\r\n1001\r\n1002\r\n", templ, why);
    ASSERT_TRUE(plan) << messageText(why);
    const fs::path dir = fs::temp_directory_path() / ("dlu_fleet_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "report.csv");
        FleetReport report(systemFileSystem(), (dir / "report.csv").string());
        ASSERT_TRUE(report.load(why));
        QtSerialPort device;
        test::CountingClock clock;
        CRadioLink link{device, clock};
        OkUi ui;
        FleetJob job(link, templ, *plan, report, ui, [] { return std::string("2026-12-14 10:00:00"); });

        const fs::path log = dir / "first.log";
        std::vector<std::string> args{"--fast", "--model", "0", "--serial", "SN-1", "--log", log.string()};
        for (const std::string& f : c.faults) args.insert(args.end(), {"--fault", f});
        test::SimProcess first(args);
        ASSERT_TRUE(first.running());
        link.setPortName(first.path());
        EXPECT_EQ(job.runRow(0), kProcFailed);
        first.stop();
        if (*c.faultNote) {
            EXPECT_EQ(faultLine(slurp(log), c.faultNote).rfind("read 0x", 0), 0u) << slurp(log);
        }
        EXPECT_FALSE(job.outcome().done);
        EXPECT_TRUE(job.outcome().recorded);
        EXPECT_FALSE(job.outcome().message.empty());
        EXPECT_EQ(job.nextRow(), 0);

        test::SimProcess second({"--fast", "--model", "0", "--serial", "SN-2"});
        ASSERT_TRUE(second.running());
        link.setPortName(second.path());
        EXPECT_EQ(job.runRow(1), kProcSuccess) << messageText(job.outcome().message);
        second.stop();

        ASSERT_EQ(report.records().size(), 2u);
        const ReportRecord& failed = report.records()[0];
        EXPECT_EQ(failed.row, 0);
        EXPECT_EQ(failed.serial, "SN-1");
        EXPECT_EQ(failed.values, "own-id=1001");
        EXPECT_EQ(failed.result, "failed");
        EXPECT_EQ(failed.verify, "failed");
        EXPECT_FALSE(failed.reason.empty());
        const ReportRecord& done = report.records()[1];
        EXPECT_EQ(done.row, 1);
        EXPECT_EQ(done.serial, "SN-2");
        EXPECT_EQ(done.values, "own-id=1002");
        EXPECT_EQ(done.result, "done");
        EXPECT_EQ(done.verify, "passed");
        EXPECT_EQ(done.reason, "");
        // The file says the same, heading first.
        const std::string file = slurp(dir / "report.csv");
        EXPECT_NE(file.find("\n0,SN-1,"), std::string::npos) << file;
        EXPECT_NE(file.find(",failed,failed,2026-12-14 10:00:00,"), std::string::npos) << file;
        EXPECT_NE(file.find("\n1,SN-2,"), std::string::npos) << file;
        EXPECT_NE(file.find(",done,passed,2026-12-14 10:00:00,"), std::string::npos) << file;
        // Row 1 done, row 0 still to do.
        EXPECT_TRUE(report.rowDone(1));
        EXPECT_FALSE(report.rowDone(0));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dlu
