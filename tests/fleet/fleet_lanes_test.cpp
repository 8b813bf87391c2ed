// Lanes on several cables: the board hands each row to one lane only and
// skips the rows done; a lane's failure is its row's alone; the technician's
// next radio, stop and the ports added while running.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

#include "fleet/fleet_lanes.h"
#include "link/fake_serial.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

class FleetLanesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of a
        // non-const string; a null return means no folder was made, and the assert ends SetUp
        // there.
        std::string dir = (fs::temp_directory_path() / "dlu-lanes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        ASSERT_TRUE(templ_.newImage(modelEntry(0).identity(), 1, false));
        Message why;
        // The plan's heading names the own-id column, then 1001 and three "+1" rows counting on
        // from the row above, giving four rows (0 to 3) with IDs 1001 to 1004.
        plan_ = readFleetPlan("own-id\n1001\n+1\n+1\n+1\n", templ_, why);
        ASSERT_TRUE(plan_) << messageText(why);
        report_ = std::make_unique<FleetReport>(systemFileSystem(), (dir_ / "report.csv").string());
        ASSERT_TRUE(report_->load(why));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Ports whose device refuses to open, as a cable another program holds.
    static FleetLaneHardware busyPort(const std::string&) {
        // Every lane built by this factory gets a device that refuses to open, so each radio a
        // lane tries fails without any hardware present.
        FleetLaneHardware h;
        auto device = std::make_unique<test::FakeSerial>();
        device->refuseOpen = true;
        h.device = std::move(device);
        h.clock = std::make_unique<test::FakeClock>();
        return h;
    }

    // Waits until the port's lane has ended `radios` radios.
    void waitForRadios(const std::string& port, int radios) {
        std::unique_lock guard(lock_);
        // The predicate form returns at once if the count was already reached and ignores spurious
        // wake-ups; there is no timeout, so a lane that never ends `radios` radios blocks the
        // test.
        changed_.wait(guard, [&] { return ended_[port] >= radios; });
    }

    FleetLanes::Listener listener() {
        // Takes the same lock as waitForRadios, so a count set between the predicate check and the
        // wait is not lost.
        return [this](const FleetLaneState& s) {
            std::lock_guard guard(lock_);
            // Stores done plus failed, overwriting the entry, since each state carries the lane's
            // running totals.
            ended_[s.port] = s.done + s.failed;
            changed_.notify_all();
        };
    }

    fs::path dir_;
    CRadioData templ_;
    std::optional<FleetPlan> plan_;
    std::unique_ptr<FleetReport> report_;
    std::mutex lock_;
    std::condition_variable changed_;
    // Port name to the number of radios its lane has ended, as last reported to the listener.
    std::map<std::string, int> ended_;
};

TEST_F(FleetLanesTest, BoardHandsEachRowOnceAndSkipsRowsDone) {
    Message why;
    ASSERT_TRUE(report_->add({1, "S1", "LM-4402", "", std::string(kResultDone), "passed", "", ""}, why));
    ASSERT_TRUE(report_->add({2, "S2", "LM-4402", "", std::string(kResultFailed), "failed", "", "x"}, why));
    // Before the board exists the report holds row 1 as done and row 2 as failed.
    FleetBoard board(*plan_, *report_);
    struct Step {
        const char* what;
        std::optional<int> wanted;
        std::optional<int> got;
    };
    // Traced against the four-row plan: the first claim takes row 0, the next skips done row 1 and
    // gets failed row 2, row 3 is given when asked for, rows 0 and 1 are refused as taken and
    // done, and no rows remain; 4 is past the last row.
    const Step steps[] = {
        {"first free row", std::nullopt, 0},
        {"row 1 is done", std::nullopt, 2},  // a row failed before is offered again
        {"row 3 asked for", 3, 3},
        {"row 0 is taken", 0, std::nullopt},
        {"row 1 is done, asked for", 1, std::nullopt},
        {"nothing left", std::nullopt, std::nullopt},
        {"past the plan", 4, std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(board.claim(s.wanted), s.got);
    }
    EXPECT_FALSE(board.rowsLeft());
    // Finishing row 0 does not return it to the board, unlike a row no lane has ended.
    board.finish(0);  // ended in this run: not offered again
    EXPECT_EQ(board.claim(), std::nullopt);
    EXPECT_EQ(board.claim(0), std::nullopt);
    EXPECT_FALSE(board.rowsLeft());
}

TEST_F(FleetLanesTest, EachBusyPortFailsItsOwnRowNamingThePort) {
    FleetLanes::Options options;
    // A fixed clock text lets the records' time be compared exactly; pollMs of 1 keeps the lanes'
    // waits short.
    options.now = [] { return std::string("2026-12-14 09:30:05"); };
    options.pollMs = 1;
    {
        // The braces end the lanes object before the report is read below.
        FleetLanes lanes(templ_, *plan_, *report_, busyPort, listener(), options);
        // The second argument is the row the lane asks for, which the states and records then
        // show.
        EXPECT_TRUE(lanes.addPort("dev-A", 3));
        EXPECT_TRUE(lanes.addPort("dev-B", 1));
        EXPECT_FALSE(lanes.addPort("dev-A"));  // one lane per port
        // With both devices refusing to open, wait returns once each lane has failed its one row,
        // as the states below show.
        lanes.wait();
        const std::vector<FleetLaneState> states = lanes.states();
        ASSERT_EQ(states.size(), 2u);
        for (const FleetLaneState& s : states) {
            SCOPED_TRACE(s.port);
            EXPECT_FALSE(s.running);
            EXPECT_EQ(s.phase, "");
            EXPECT_EQ(s.row, s.port == "dev-A" ? 3 : 1);
            EXPECT_EQ(s.result, "failed");
            EXPECT_EQ(s.failed, 1);
            EXPECT_EQ(s.done, 0);
            EXPECT_NE(messageText(s.message).find(s.port), std::string::npos) << messageText(s.message);
        }
    }
    const std::vector<ReportRecord> records = report_->snapshot();
    ASSERT_EQ(records.size(), 2u);
    std::set<int> rows;
    for (const ReportRecord& r : records) {
        rows.insert(r.row);
        EXPECT_EQ(r.result, "failed");
        // The device never opened, so no check of the written radio took place.
        EXPECT_EQ(r.verify, "not run");
        EXPECT_EQ(r.time, "2026-12-14 09:30:05");
        EXPECT_NE(r.reason, "");
    }
    EXPECT_EQ(rows, (std::set<int>{1, 3}));
}

TEST_F(FleetLanesTest, NextRadioTakesTheNextRowAndStopEndsTheLane) {
    FleetLanes::Options options;
    options.pollMs = 1;
    FleetLanes lanes(templ_, *plan_, *report_, busyPort, listener(), options);
    ASSERT_TRUE(lanes.addPort("dev-A"));
    // dev-A takes the first free row, 0, and fails it; the lane stays running, waiting for a
    // radio.
    waitForRadios("dev-A", 1);
    // No radio answers on the port: the lane waits for one.
    EXPECT_TRUE(lanes.running());
    // Moves dev-A on to the next free row, 1.
    lanes.nextRadio("dev-A");
    waitForRadios("dev-A", 2);
    // A port added while the run goes takes a free row.
    ASSERT_TRUE(lanes.addPort("dev-B"));
    // dev-B takes row 2, the first row neither claimed nor done.
    waitForRadios("dev-B", 1);
    lanes.stop();
    lanes.wait();
    EXPECT_FALSE(lanes.running());
    const std::vector<ReportRecord> records = report_->snapshot();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].row, 0);
    EXPECT_EQ(records[1].row, 1);
    // Records are in the order the lanes ended: rows 0, 1, then 2.
    EXPECT_EQ(records[2].row, 2);
}

}  // namespace
}  // namespace dlu
