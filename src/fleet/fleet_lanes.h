#pragma once
// Fleet writing on several cables at once: one lane per port, each in its own
// thread with its own device, clock, link and fleet job. The lanes share the
// plan and the report only, through the board, which hands out the rows one
// at a time; a radio's failure ends its own row, never another lane.
//
// A lane writes the radio connected when it starts. After each radio it waits
// until that radio is gone (its identification no longer answered) and a new
// one answers, or until nextRadio() is called for it, then takes the next free
// row. A lane ends when no row is left, and after its radio once stop() or
// removePort() was called. A row is done or failed once in a run: a failed
// row stays in the report and is offered again by the next run.

#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fleet/fleet_plan.h"
#include "fleet/fleet_report.h"
#include "link/serial_device.h"
#include "model/message.h"

namespace dlu {

struct FleetRowOutcome;

// What a front end shows for a row that ended: the job's message, and for a
// radio whose memory the write had reached, that it is now partly written
// and must be written again (as a stopped row says).
Message rowEndMessage(const FleetRowOutcome& outcome);

// The rows of a run: which are free, which a lane has taken, which have ended.
class FleetBoard {
  public:
    FleetBoard(const FleetPlan& plan, const FleetReport& report) : plan_(plan), report_(report) {}

    // A row for a lane: `wanted` when it is free (nothing when it is not),
    // else the first free row; nothing when none is left.
    std::optional<int> claim(std::optional<int> wanted = std::nullopt);
    // The lane is through with the row, done or failed.
    void finish(int row);
    // Rows neither done in the report, nor taken, nor ended in this run.
    bool rowsLeft() const;

  private:
    bool freeLocked(int row) const;

    const FleetPlan& plan_;
    const FleetReport& report_;
    mutable std::mutex lock_;
    std::set<int> taken_, ended_;
};

// What a lane shows: its port, the radio, the row and how far it is.
struct FleetLaneState {
    std::string port;
    std::string serial;   // the radio's serial number, once read
    int row = -1;         // the row being written, or the last one
    std::string phase;    // "write", "verify", "information", "waiting", "" when the lane ended
    int position = 0, range = 0;
    std::string result;   // the last radio's: "done", "failed"; "" while it is written
    Message message;      // why the last radio failed
    int done = 0, failed = 0;
    bool running = true;
};

// The serial device and clock of one lane, made in the lane's own thread.
struct FleetLaneHardware {
    std::unique_ptr<SerialDevice> device;
    std::unique_ptr<LinkClock> clock;
};

struct FleetLaneOptions {
    std::optional<std::string> radioPassword;  // given once per radio that asks
    std::function<std::string()> now = localTimeText;
    uint32_t pollMs = 1000;  // between looks for the next radio
    // Runs a lane's body in the lane's thread; a port that wants threads of
    // its own kind runs it in one and waits for it. Empty: runs it as it is.
    std::function<void(const std::function<void()>& body)> runLane;
};

class FleetLanes {
  public:
    using Hardware = std::function<FleetLaneHardware(const std::string& port)>;
    // Called from the lane's thread whenever its state changes.
    using Listener = std::function<void(const FleetLaneState&)>;

    using Options = FleetLaneOptions;

    FleetLanes(const CRadioData& templ, const FleetPlan& plan, FleetReport& report, Hardware hardware,
               Listener listener = {}, Options options = {});
    // Stops the lanes after their radios and waits for them.
    ~FleetLanes();
    FleetLanes(const FleetLanes&) = delete;
    FleetLanes& operator=(const FleetLanes&) = delete;

    // Starts a lane on the port; with `row`, it writes that row only. False
    // when a lane runs on the port already.
    bool addPort(const std::string& port, std::optional<int> row = std::nullopt);
    // The port's lane ends after its radio.
    void removePort(const std::string& port);
    // The technician says a new radio is on the port: its lane goes on at once.
    void nextRadio(const std::string& port);
    // Every lane ends after its radio.
    void stop();
    // Every lane stops its radio before the next block (the radio is then
    // partly written).
    void abort();
    // Waits until every lane has ended.
    void wait();
    bool running() const;
    std::vector<FleetLaneState> states() const;

  private:
    struct Lane;
    class LaneUi;
    void run(Lane& lane);
    bool waitForRadio(Lane& lane, class CRadioLink& link);
    void update(Lane& lane, const std::function<void(FleetLaneState&)>& change);

    const CRadioData& template_;
    const FleetPlan& plan_;
    FleetReport& report_;
    FleetBoard board_;
    Hardware hardware_;
    Listener listener_;
    Options options_;

    mutable std::mutex lock_;  // the lanes' states and flags
    std::condition_variable wake_;
    std::list<Lane> lanes_;
};

}  // namespace dlu
