// dlu310r-cli fleet write: one template into many radios by a fleet plan,
// each radio read back and recorded in the fleet report.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

#include "cli/radio_terminal.h"
#include "fleet/fleet_job.h"
#include "i18n/display_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"

namespace dlu::cli {

namespace {

constexpr std::string_view kWriteUsage =
    "fleet write --port DEVICE --template FILE.dat --plan PLAN.csv --report REPORT.csv "
    "[--row N] [--yes] [--trace FILE] [--password-file FILE] [--radio-password-file FILE]";

// usageError() would name the top-level write command's usage.
int fleetUsageError(const std::string& text) {
    usageError(text);
    std::fprintf(stderr, "usage: dlu310r-cli %s\n", kWriteUsage.data());
    return kExitUsage;
}

void printOwn(uint32_t text, const std::string& x, const std::string& y = {}) {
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
    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) {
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
    const char c = answer->empty() ? '\0' : static_cast<char>(*answer->begin() | 0x20);
    if (c == 'q') return NextStep::stop;
    if (c == 's') return NextStep::skip;
    if (failedBefore && c != 'r') return NextStep::stop;
    return failedBefore ? NextStep::retry : NextStep::go;
}

}  // namespace

static int runFleetWrite(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port"), templatePath = opts.value("--template"),
                                     planPath = opts.value("--plan"), reportPath = opts.value("--report");
    if (!port || port->empty() || !templatePath || !planPath || !reportPath)
        return fleetUsageError("fleet write needs --port, --template, --plan and --report");
    std::optional<int> onlyRow;
    if (auto text = opts.value("--row")) {
        int n = -1;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
        if (ec != std::errc() || end != text->data() + text->size() || n < 0)
            return fleetUsageError("--row takes a row of the plan, counting from 0");
        onlyRow = n;
    }

    CRadioData templ;
    if (!openDataFile(templ, *templatePath, opts.value("--password-file"))) return kExitFailed;
    FileSystem& files = systemFileSystem();
    std::vector<uint8_t> planBytes;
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
    if (!report.load(why)) {
        printMessage(why);
        return kExitFailed;
    }

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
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
        if (report.rowDone(*onlyRow)) {
            printOwn(kOwnFleetRowDone, std::to_string(*onlyRow), "");
            return kExitOk;
        }
        return runRow(*onlyRow) ? kExitOk : kExitFailed;
    }
    bool failed = false;
    for (int row = job.nextRow(); row < plan->rowCount();) {
        switch (askTechnician(row, failed, opts.has("--yes"))) {
            case NextStep::stop:
                return kExitFailed;
            case NextStep::skip:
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
        if (!job.outcome().recorded) return kExitFailed;
        if (!failed) ++row;
        // A skipped row is not done: go on below it, not back to it.
        while (!failed && row < plan->rowCount() && report.rowDone(row)) ++row;
    }
    Message all;
    all.set(kOwnFleetAllDone, 0, kMsgOk | kMsgIconInfo);
    printMessage(all);
    return kExitOk;
}

void addFleetCommand(CLI::App& cli) {
    CLI::App& fleet = addCommandGroup(cli, "fleet", "one template into many radios by a fleet plan",
                                      "usage: dlu310r-cli " + std::string(kWriteUsage));
    addCommand(fleet, {"write", kWriteUsage,
                        "write the template into radio after radio by the plan, each read back and "
                        "recorded in the report (--row N: that row only, counting from 0)",
                        {.withValue = {"--port", "--template", "--plan", "--report", "--row", "--trace",
                                       "--password-file", "--radio-password-file"},
                         .flags = {"--yes"},
                         .maxPositional = 0},
                        runFleetWrite});
}

}  // namespace dlu::cli
