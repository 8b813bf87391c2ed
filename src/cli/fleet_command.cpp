// dlu310r-cli fleet write: one template into many radios by a fleet plan,
// each radio read back and recorded in the fleet report.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <QCoreApplication>

#include "cli/radio_terminal.h"
#include "fleet/fleet_job.h"
#include "fleet/fleet_lanes.h"
#include "i18n/display_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"

namespace dlu::cli {

namespace {

constexpr std::string_view kWriteUsage =
    "fleet write --port DEVICE[=N] [--port DEVICE[=N]...] --template FILE.dat --plan PLAN.csv "
    "--report REPORT.csv [--row N] [--yes] [--trace FILE] [--password-file FILE] "
    "[--radio-password-file FILE]";

// usageError() would name the top-level write command's usage.
int fleetUsageError(const std::string& text) {
    // Prints the error without a command name, then the fleet write usage, and returns kExitUsage.
    usageError(text);
    std::fprintf(stderr, "usage: dlu310r-cli %s\n", kWriteUsage.data());
    return kExitUsage;
}

void printOwn(uint32_t text, const std::string& x, const std::string& y = {}) {
    // An informational own text with x and y filling its placeholders, such as the row number and
    // serial number.
    Message m;
    m.set(text, 0, kMsgOk | kMsgIconInfo);
    m.x = x;
    m.y = y;
    printMessage(m);
}

enum class NextStep { go, retry, skip, stop };

// Waits for the technician between radios. Without a terminal --yes goes on
// with the next row and stops at the first row that fails.
NextStep askTechnician(int row, bool failedBefore, bool assumeYes) {
    // The prompt reads /dev/tty directly, so it still works when stdin or stdout is redirected.
    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) {
        // Without a terminal, --yes goes on only while the previous row did not fail; a failed row
        // always stops the run.
        if (assumeYes && !failedBefore) return NextStep::go;
        if (!assumeYes)
            std::fprintf(stderr, "dlu310r-cli: no terminal to wait on: give --row N, or --yes\n");
        return NextStep::stop;
    }
    Message m;
    m.set(failedBefore ? kOwnFleetRowFailed : kOwnFleetNextRadio, 0, kMsgOk);
    m.x = std::to_string(row);
    const std::string prompt = toDisplayUtf8(messageText(m)) +
                               (failedBefore ? " [r]etry, [s]kip, [q]uit: " : " [Enter] write, [s]kip, [q]uit: ");
    std::optional<std::string> answer = readTerminalLine(tty, prompt, false);
    ::close(tty);
    if (!answer) return NextStep::stop;
    // Setting bit 0x20 lowercases the first letter, so "Q" and "q" both quit; an empty answer
    // becomes '\0'.
    const char c = answer->empty() ? '\0' : static_cast<char>(*answer->begin() | 0x20);
    if (c == 'q') return NextStep::stop;
    if (c == 's') return NextStep::skip;
    // After a failure only r retries: Enter or any other answer stops rather than writing again.
    if (failedBefore && c != 'r') return NextStep::stop;
    return failedBefore ? NextStep::retry : NextStep::go;
}

// The ports of --port (given again or as a comma list), each with the row
// it was given as DEVICE=N.
struct LanePort {
    std::string port;
    std::optional<int> row;
};

std::optional<std::vector<LanePort>> lanePorts(const std::string& text) {
    std::vector<LanePort> ports;
    size_t from = 0;
    // The loop runs while from <= size, so a trailing comma or an empty text yields an empty item
    // and the whole list is refused.
    while (from <= text.size()) {
        size_t to = text.find(',', from);
        if (to == std::string::npos) to = text.size();
        std::string item = text.substr(from, to - from);
        from = to + 1;
        if (item.empty()) return std::nullopt;
        LanePort p;
        // The last '=' splits off the row, so "/dev/ttyUSB0=2,/dev/ttyUSB1" gives two ports, the
        // first fixed to row 2.
        if (const size_t eq = item.rfind('='); eq != std::string::npos) {
            int n = -1;
            const char* first = item.data() + eq + 1;
            const char* last = item.data() + item.size();
            auto [end, ec] = std::from_chars(first, last, n);
            // The row must be all digits, non-empty and not negative; "=x" and "=" are refused.
            if (ec != std::errc() || end != last || first == last || n < 0) return std::nullopt;
            p.row = n;
            item.resize(eq);
        }
        if (item.empty()) return std::nullopt;
        // A port named twice, or two ports fixed to the same row, refuse the whole list.
        for (const LanePort& q : ports)
            if (q.port == item || (p.row && q.row == p.row)) return std::nullopt;
        p.port = item;
        ports.push_back(std::move(p));
    }
    return ports;
}

// Several cables at once: a lane per port, each taking the next free row for
// the radio on it; one radio's failure is reported for its row and port and
// the other lanes go on. Ctrl+C ends the run once the radios being written
// are finished.
int runLanes(const std::vector<LanePort>& ports, const CRadioData& templ, const FleetPlan& plan,
             FleetReport& report, const ParsedOptions& opts) {
    // A fixed row must exist in the plan; for a 5-row plan the message reads "the plan has rows
    // 0..4".
    for (const LanePort& p : ports)
        if (p.row && *p.row >= plan.rowCount())
            return fleetUsageError("the plan has rows 0.." + std::to_string(plan.rowCount() - 1));
    FleetLanes::Options options;
    options.runLane = runInPortThread;
    // Only the first line of the radio password file is used, with a trailing carriage return
    // removed for files written with CRLF line ends.
    if (auto file = opts.value("--radio-password-file")) {
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "dlu310r-cli: cannot read the password file '%s'\n", file->c_str());
            return kExitFailed;
        }
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        options.radioPassword = line;
    }
    // The application object is kept alive until the lanes have finished.
    std::unique_ptr<QCoreApplication> app = makeApplication();
    // Ctrl+C as the terminal's Stop; the lanes themselves ask nothing.
    TerminalTransferUi interrupt(true, std::nullopt);

    // The listener is called from the lanes, so one mutex guards both the printing and the
    // per-port counts.
    std::mutex printing;
    std::map<std::string, int> radiosShown;
    bool anyFailed = false;
    auto listener = [&](const FleetLaneState& s) {
        std::lock_guard guard(printing);
        int& shown = radiosShown[s.port];
        // A radio is printed once: only when a port's done plus failed count differs from the
        // count already shown.
        if (s.done + s.failed == shown) return;
        shown = s.done + s.failed;
        std::fprintf(stderr, "%s: ", s.port.c_str());
        if (s.result == kResultDone) {
            printOwn(kOwnFleetRowDone, std::to_string(s.row), s.serial);
        } else {
            // Any failed radio makes the run end with kExitFailed, even though the other lanes go
            // on.
            anyFailed = true;
            printMessage(s.message);
        }
    };
    auto hardware = [](const std::string&) {
        FleetLaneHardware h;
        h.device = std::make_unique<QtSerialPort>();
        h.clock = std::make_unique<SystemClock>();
        return h;
    };
    FleetLanes lanes(templ, plan, report, hardware, listener, options);
    for (const LanePort& p : ports) lanes.addPort(p.port, p.row);
    bool stopping = false;
    // Polls every 50 ms and calls stop only once, at the first Ctrl+C; the loop then waits for the
    // running lanes to end.
    while (lanes.running()) {
        if (!stopping && interrupt.cancelRequested()) {
            stopping = true;
            lanes.stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    lanes.wait();
    // The lock keeps the final line from mixing with a late listener print.
    std::lock_guard guard(printing);
    // firstRowNotDone returning rowCount means that every row of the plan is done.
    if (report.firstRowNotDone(plan.rowCount()) == plan.rowCount()) {
        Message all;
        all.set(kOwnFleetAllDone, 0, kMsgOk | kMsgIconInfo);
        printMessage(all);
    }
    return anyFailed || stopping ? kExitFailed : kExitOk;
}

}  // namespace

static int runFleetWrite(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port"), templatePath = opts.value("--template"),
                                     planPath = opts.value("--plan"), reportPath = opts.value("--report");
    // --port, --template, --plan and --report are all required; --row, --yes and the password
    // files are optional.
    if (!port || port->empty() || !templatePath || !planPath || !reportPath)
        return fleetUsageError("fleet write needs --port, --template, --plan and --report");
    std::optional<int> onlyRow;
    if (auto text = opts.value("--row")) {
        int n = -1;
        // --row must be a non-negative decimal with nothing after it.
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
        if (ec != std::errc() || end != text->data() + text->size() || n < 0)
            return fleetUsageError("--row takes a row of the plan, counting from 0");
        onlyRow = n;
    }

    CRadioData templ;
    if (!openDataFile(templ, *templatePath, opts.value("--password-file"))) return kExitFailed;
    FileSystem& files = systemFileSystem();
    std::vector<uint8_t> planBytes;
    // The plan is read with a 4 MiB limit before it is parsed against the template.
    if (const int error = files.readFile(*planPath, 4 * 1024 * 1024, planBytes)) {
        std::fprintf(stderr, "dlu310r-cli: %s: %s\n", planPath->c_str(), systemErrorText(error).c_str());
        return kExitFailed;
    }
    Message why;
    const std::optional<FleetPlan> plan = readFleetPlan(
        std::string_view(reinterpret_cast<const char*>(planBytes.data()), planBytes.size()), templ, why);
    if (!plan) {
        printMessage(why);
        return kExitFailed;
    }
    if (onlyRow && *onlyRow >= plan->rowCount())
        return fleetUsageError("the plan has rows 0.." + std::to_string(plan->rowCount() - 1));
    FleetReport report(files, *reportPath);
    // A report that cannot be loaded stops the run before any port is opened.
    if (!report.load(why)) {
        printMessage(why);
        return kExitFailed;
    }

    const std::optional<std::vector<LanePort>> ports = lanePorts(*port);
    if (!ports) return fleetUsageError("--port takes devices, each given once, as DEVICE or DEVICE=ROW with a row of its own");
    // Several ports, or a single port with a row of its own, run as lanes. --row and --trace apply
    // only to the one-port path.
    if (ports->size() > 1 || ports->front().row) {
        if (onlyRow) return fleetUsageError("with several ports, give the rows as --port DEVICE=ROW");
        if (opts.has("--trace")) return fleetUsageError("--trace takes one port");
        return runLanes(*ports, templ, *plan, report, opts);
    }

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    // On one port, the radio password file goes to the terminal UI rather than being read here.
    TerminalTransferUi ui(opts.has("--yes"), opts.value("--radio-password-file"));
    FleetJob job(radio.link, templ, *plan, report, ui);
    auto runRow = [&](int row) {
        if (job.runRow(row) == kProcSuccess) {
            printOwn(kOwnFleetRowDone, std::to_string(row), job.outcome().record.serial);
            return true;
        }
        printMessage(job.outcome().message);
        return false;
    };

    if (onlyRow) {
        // A row the report already holds as done is reported done with an empty serial and the
        // radio is not written.
        if (report.rowDone(*onlyRow)) {
            printOwn(kOwnFleetRowDone, std::to_string(*onlyRow), "");
            return kExitOk;
        }
        return runRow(*onlyRow) ? kExitOk : kExitFailed;
    }
    bool failed = false;
    // Writing starts at the job's next row and asks the technician before each radio.
    for (int row = job.nextRow(); row < plan->rowCount();) {
        switch (askTechnician(row, failed, opts.has("--yes"))) {
            case NextStep::stop:
                return kExitFailed;
            case NextStep::skip:
                // Skipping is recorded by the job; failing to record it stops the run, and a
                // successful skip clears the failed state.
                if (!job.skipRow(row, why)) {
                    printMessage(why);
                    return kExitFailed;
                }
                failed = false;
                ++row;
                continue;
            case NextStep::go:
            case NextStep::retry:
                break;
        }
        failed = !runRow(row);
        // A row whose outcome did not reach the report ends the run, whether it succeeded or not.
        if (!job.outcome().recorded) return kExitFailed;
        if (!failed) ++row;
        // A skipped row is not done: go on below it, not back to it.
        while (!failed && row < plan->rowCount() && report.rowDone(row)) ++row;
    }
    // The loop ends only when row reaches the row count, so this line follows a pass over the
    // whole plan.
    Message all;
    all.set(kOwnFleetAllDone, 0, kMsgOk | kMsgIconInfo);
    printMessage(all);
    return kExitOk;
}

void addFleetCommand(CLI::App& cli) {
    CLI::App& fleet = addCommandGroup(cli, "fleet", "one template into many radios by a fleet plan",
                                      "usage: dlu310r-cli " + std::string(kWriteUsage));
    // --port may be given several times as well as a comma list; either way there is one lane per
    // port.
    addCommand(fleet, {"write", kWriteUsage,
                        "write the template into radio after radio by the plan, each read back and "
                        "recorded in the report (--row N: that row only, counting from 0)",
                        {.withValue = {"--port", "--template", "--plan", "--report", "--row", "--trace",
                                       "--password-file", "--radio-password-file"},
                         .flags = {"--yes"},
                         .maxPositional = 0,
                         // --port again and again, or as a comma list: one lane per port.
                         .repeated = {"--port"}},
                        runFleetWrite});
}

}  // namespace dlu::cli
