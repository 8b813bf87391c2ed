// Fleet writing on four cables against one: four simulated radios at the
// cable's pace, each on its own pseudo-terminal, written and read back by
// four lanes at once, timed against one radio alone. The pace is the radio's
// pauses and the line's bytes, so the lanes spend their time waiting and four
// should take hardly longer than one (the aim: at most 1.15 times).
//
// Prints each run's wall time and the process's CPU time, and the ratio.

#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/link/sim_process.h"
#include "fleet/fleet_lanes.h"
#include "model/model_catalogue.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"

namespace {

using namespace dlu;

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Run {
    double wallMs = 0, cpuMs = 0;
    int done = 0;
};

// Writes rows 0..radios-1 into as many simulated radios at once.
Run writeRadios(int radios, const CRadioData& templ, const FleetPlan& plan, const std::string& folder) {
    std::vector<std::unique_ptr<test::SimProcess>> sims;
    for (int i = 0; i < radios; ++i) {
        sims.push_back(std::make_unique<test::SimProcess>(
            std::vector<std::string>{"--model", "0", "--serial", "SN-BENCH-" + std::to_string(radios) + "-" +
                                                                    std::to_string(i)}));
        if (!sims.back()->running()) {
            std::fprintf(stderr, "the simulator did not start\n");
            std::exit(1);
        }
    }
    const std::string reportPath = folder + "/report-" + std::to_string(radios) + ".csv";
    FleetReport report(systemFileSystem(), reportPath);
    Message why;
    report.load(why);
    auto hardware = [](const std::string&) {
        FleetLaneHardware h;
        h.device = std::make_unique<QtSerialPort>();
        h.clock = std::make_unique<SystemClock>();
        return h;
    };
    Run run;
    const double cpu0 = cpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    {
        FleetLaneOptions options;
        options.runLane = runInPortThread;
        FleetLanes lanes(templ, plan, report, hardware, {}, options);
        for (int i = 0; i < radios; ++i) lanes.addPort(sims[i]->path(), i);
        lanes.wait();
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    run.cpuMs = cpuMs() - cpu0;
    for (const ReportRecord& r : report.snapshot())
        if (r.result == kResultDone) ++run.done;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (std::getenv("DLU310R_LINK_UNPACED")) {
        std::fprintf(stderr, "unset DLU310R_LINK_UNPACED: the benchmark runs at the cable's pace\n");
        return 1;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "dlu-fleet-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    CRadioData templ;
    if (!templ.newImage(modelEntry(0).identity(), 1, false)) return 1;
    Message why;
    const std::optional<FleetPlan> plan = readFleetPlan("own-id\n1001\n+1\n+1\n+1\n", templ, why);
    if (!plan) return 1;

    const Run one = writeRadios(1, templ, *plan, folder);
    std::printf("one radio:    %8.0f ms wall, %6.0f ms CPU, %d done\n", one.wallMs, one.cpuMs, one.done);
    const Run four = writeRadios(4, templ, *plan, folder);
    std::printf("four radios:  %8.0f ms wall, %6.0f ms CPU, %d done\n", four.wallMs, four.cpuMs, four.done);
    const double ratio = four.wallMs / one.wallMs;
    std::printf("ratio four/one: %.3f (aim: at most 1.15)\n", ratio);
    std::filesystem::remove_all(folder);
    return one.done == 1 && four.done == 4 ? 0 : 1;
}
