/*
 * Runs the fleet job on several ports at once, one thread (lane) per port. FleetBoard hands out
 * plan rows under a lock, so no two lanes take the same row, and a row ended once in this run is
 * not handed out again. Each lane builds its own link, LaneUi and FleetJob. It then loops: wait
 * for a changed radio (except before its first row), claim a row, run the job and publish the
 * result. The lane flags and states are shared with the caller's thread under lock_, and update()
 * passes each change to the listener.
 */
#include "fleet/fleet_lanes.h"

#include "fleet/fleet_job.h"
#include "link/radio_link.h"
#include "model/own_fleet_texts.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

// The note is added only to a failed, recorded row whose serial was read, which means the write
// got past the identity step. A verify failure gets the note; a same-radio refusal does not.
Message rowEndMessage(const FleetRowOutcome& outcome) {
    Message m = outcome.message;
    // The serial number is read after the identity is accepted, the last
    // step before the memory is written; a radio refused as one written
    // before was not touched, and a stopped row says so itself.
    if (outcome.done || outcome.record.serial.empty() || m.textId == kOwnFleetSameRadio ||
        m.textId == kOwnFleetRowStopped || !outcome.recorded)
        return m;
    const std::string note = tx(kOwnFleetPartlyWritten);
    m.detail = m.detail.empty() ? note : m.detail + "\n" + note;
    return m;
}

// --- the board

bool FleetBoard::freeLocked(int row) const {
    // The caller holds lock_. A row is free when it is in the plan, not taken by a lane, not ended
    // in this run (even if it failed), and not done in the report.
    return row >= 0 && row < plan_.rowCount() && !taken_.count(row) && !ended_.count(row) &&
           !report_.rowDone(row);
}

// A wanted row is given only if it is free; otherwise the lowest free row is given. The test and
// the insertion happen under one lock.
std::optional<int> FleetBoard::claim(std::optional<int> wanted) {
    std::lock_guard guard(lock_);
    if (wanted) {
        if (!freeLocked(*wanted)) return std::nullopt;
        taken_.insert(*wanted);
        return wanted;
    }
    for (int row = 0; row < plan_.rowCount(); ++row)
        if (freeLocked(row)) {
            taken_.insert(row);
            return row;
        }
    return std::nullopt;
}

// A failed row lands in ended_ too, so no lane retries it in this run.
void FleetBoard::finish(int row) {
    std::lock_guard guard(lock_);
    taken_.erase(row);
    ended_.insert(row);
}

bool FleetBoard::rowsLeft() const {
    std::lock_guard guard(lock_);
    for (int row = 0; row < plan_.rowCount(); ++row)
        if (freeLocked(row)) return true;
    return false;
}

// --- the lanes

struct FleetLanes::Lane {
    // state is what states() copies out; the flags below are set by the caller's thread and read
    // by the lane, all under lock_.
    FleetLaneState state;
    // When set, the lane claims only this row and ends after it.
    std::optional<int> wanted;
    bool stop = false;   // end after the radio
    bool abort = false;  // stop the radio before its next block
    bool next = false;   // the technician says a new radio is on
    std::thread thread;
};

// A lane has no one to ask: it answers as the command line's --yes does
// (goes on, never retries without end), gives the radio password it was
// given once per radio, and keeps the progress in the lane's state.
class FleetLanes::LaneUi : public TransferUi {
  public:
    LaneUi(FleetLanes& lanes, Lane& lane) : lanes_(lanes), lane_(lane) {}
    void progress(int position, int range, const std::string&) override {
        lanes_.update(lane_, [&](FleetLaneState& s) {
            s.position = position;
            s.range = range;
        });
    }
    int showMessage(const Message& message) override {
        // Retry-or-cancel questions get cancel, so a failing step is not retried without end;
        // every other message gets OK.
        if ((message.style & kMsgButtonMask) == kMsgRetryCancel) return kAnswerCancel;
        return kAnswerOk;
    }
    // The first ask per radio gets the configured password; a later ask gets nothing until
    // newRadio().
    std::optional<std::string> askPassword(RadioPassword, const std::string&, const std::string&) override {
        if (passwordGiven_) return std::nullopt;
        passwordGiven_ = true;
        return lanes_.options_.radioPassword;
    }
    // Only abort cancels a running transfer; stop lets the current radio finish.
    bool cancelRequested() override {
        std::lock_guard guard(lanes_.lock_);
        return lane_.abort;
    }
    void newRadio() { passwordGiven_ = false; }

  private:
    FleetLanes& lanes_;
    Lane& lane_;
    bool passwordGiven_ = false;
};

FleetLanes::FleetLanes(const CRadioData& templ, const FleetPlan& plan, FleetReport& report, Hardware hardware,
                       Listener listener, Options options)
    : template_(templ), plan_(plan), report_(report), board_(plan, report), hardware_(std::move(hardware)),
      listener_(std::move(listener)), options_(std::move(options)) {}

FleetLanes::~FleetLanes() {
    stop();
    wait();
}

// Refused while a running lane has this port. The thread starts at once, wrapped by
// options_.runLane when that is set.
bool FleetLanes::addPort(const std::string& port, std::optional<int> row) {
    std::lock_guard guard(lock_);
    for (const Lane& lane : lanes_)
        if (lane.state.port == port && lane.state.running) return false;
    Lane& lane = lanes_.emplace_back();
    lane.state.port = port;
    lane.state.row = row.value_or(-1);
    lane.wanted = row;
    lane.thread = std::thread([this, &lane] {
        if (options_.runLane)
            options_.runLane([this, &lane] { run(lane); });
        else
            run(lane);
    });
    return true;
}

void FleetLanes::removePort(const std::string& port) {
    std::lock_guard guard(lock_);
    for (Lane& lane : lanes_)
        if (lane.state.port == port) lane.stop = true;
    wake_.notify_all();
}

void FleetLanes::nextRadio(const std::string& port) {
    std::lock_guard guard(lock_);
    for (Lane& lane : lanes_)
        if (lane.state.port == port) lane.next = true;
    wake_.notify_all();
}

void FleetLanes::stop() {
    std::lock_guard guard(lock_);
    for (Lane& lane : lanes_) lane.stop = true;
    wake_.notify_all();
}

void FleetLanes::abort() {
    std::lock_guard guard(lock_);
    for (Lane& lane : lanes_) lane.stop = lane.abort = true;
    wake_.notify_all();
}

// One thread is taken out under lock_ and joined outside it, because a lane needs lock_ to publish
// its state and end. The loop also joins lanes added in the meantime.
void FleetLanes::wait() {
    for (;;) {
        std::thread thread;
        {
            std::lock_guard guard(lock_);
            for (Lane& lane : lanes_)
                if (lane.thread.joinable()) {
                    thread = std::move(lane.thread);
                    break;
                }
        }
        if (!thread.joinable()) return;
        thread.join();
    }
}

bool FleetLanes::running() const {
    std::lock_guard guard(lock_);
    for (const Lane& lane : lanes_)
        if (lane.state.running) return true;
    return false;
}

std::vector<FleetLaneState> FleetLanes::states() const {
    std::lock_guard guard(lock_);
    std::vector<FleetLaneState> all;
    for (const Lane& lane : lanes_) all.push_back(lane.state);
    return all;
}

// The listener gets a copy after the lock is released, so it may call states() or running().
void FleetLanes::update(Lane& lane, const std::function<void(FleetLaneState&)>& change) {
    FleetLaneState copy;
    {
        std::lock_guard guard(lock_);
        change(lane.state);
        copy = lane.state;
    }
    if (listener_) listener_(copy);
}

namespace {
// Whether a radio answers on the link now: the program mode entered and the
// identification answered, then the link ended again.
bool radioAnswers(CRadioLink& link) {
    LinkSession session(link);
    IdentAnswer answer{};
    return link.openPort() && link.enterProgramMode() && link.identify(answer);
}
}  // namespace

// Returns true when the technician says a new radio is on, or when a poll got no answer and a
// later one did. For example, answers of yes, yes, no, yes return on the fourth poll, so a radio
// just written and still connected is not taken again. Returns false on stop or when no free row
// is left. Waits pollMs between polls, woken early by stop or next.
bool FleetLanes::waitForRadio(Lane& lane, CRadioLink& link) {
    update(lane, [](FleetLaneState& s) { s.phase = "waiting"; });
    bool gone = false;
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (lane.stop) return false;
            if (lane.next) {
                lane.next = false;
                return true;
            }
        }
        if (!board_.rowsLeft()) return false;
        const bool answers = radioAnswers(link);
        if (!answers)
            gone = true;
        else if (gone)
            return true;
        std::unique_lock guard(lock_);
        wake_.wait_for(guard, std::chrono::milliseconds(options_.pollMs),
                       [&] { return lane.stop || lane.next; });
    }
}

void FleetLanes::run(Lane& lane) {
    // Everything the link touches belongs to this thread.
    FleetLaneHardware hardware = hardware_(lane.state.port);
    CRadioLink link(*hardware.device, *hardware.clock);
    link.setPortName(lane.state.port);
    LaneUi ui(*this, lane);
    FleetJob job(link, template_, plan_, report_, ui, options_.now);
    // The first row is claimed without waitForRadio(); every later row waits for a changed radio.
    for (bool first = true;; first = false) {
        {
            std::lock_guard guard(lock_);
            if (lane.stop) break;
        }
        if (!first && !waitForRadio(lane, link)) break;
        const std::optional<int> row = board_.claim(lane.wanted);
        if (!row) break;
        ui.newRadio();
        update(lane, [&](FleetLaneState& s) {
            s.row = *row;
            s.serial.clear();
            s.phase = "write";
            s.position = s.range = 0;
            s.result.clear();
            s.message.clear();
        });
        job.beginRow(*row);
        int result;
        std::string_view phase = job.phase();
        // The phase is published only when it changes, not on every step.
        while ((result = job.advance()) == kProcRunning) {
            if (job.phase() != phase) {
                phase = job.phase();
                update(lane, [&](FleetLaneState& s) { s.phase = phase; });
            }
        }
        // The row is released before the outcome is published, whatever the result.
        board_.finish(*row);
        const FleetRowOutcome& outcome = job.outcome();
        update(lane, [&](FleetLaneState& s) {
            s.serial = outcome.record.serial;
            s.result = result == kProcSuccess ? kResultDone : kResultFailed;
            s.message = rowEndMessage(outcome);
            ++(result == kProcSuccess ? s.done : s.failed);
        });
        // A report that cannot be written ends the lane: its rows would not count.
        if (!outcome.recorded || lane.wanted) break;
    }
    // Reached on stop, when no row can be claimed, after a wanted row, or when the report cannot
    // be written.
    update(lane, [](FleetLaneState& s) {
        s.phase.clear();
        s.running = false;
    });
}

}  // namespace dlu
