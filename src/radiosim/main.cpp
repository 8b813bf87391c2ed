// dlu310r-radiosim: a radio on a pseudo-terminal, for tests and demonstrations.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "model/model_catalogue.h"
#include "model/product.h"
#include "radiosim/pty_line.h"
#include "radiosim/radio_sim.h"
#include "radiosim/sim_options.h"

namespace {

// Written only by onSignal and read through run.stop in runLine's loop; volatile sig_atomic_t
// makes that handler write well defined.
volatile std::sig_atomic_t gStop = 0;

void onSignal(int) {
    gStop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dlu::sim;
    SimOptions options;
    std::string error;
    // Bad options end with status 2 and the usage text, before any file or terminal is created.
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "dlu310r-radiosim: " << error << "\n" << usageText();
        return 2;
    }
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << "dlu310r-radiosim " << dlu::kProgramVersion << "\n";
        return 0;
    }
    // Prints each catalogue row's index, full name and band name, then exits without opening a
    // line.
    if (options.listModels) {
        for (int row = 0; row < dlu::modelCount(); ++row) {
            const dlu::ModelEntry& m = dlu::modelEntry(row);
            std::printf("%2d  %-24s %s\n", row, std::string(m.fullName).c_str(),
                        std::string(m.bandName).c_str());
        }
        return 0;
    }
    // The image starts value-initialised before buildMemory fills it from the options.
    Memory memory{};
    if (!buildMemory(options, memory, error)) {
        std::cerr << "dlu310r-radiosim: " << error << "\n";
        return 2;
    }

    std::ofstream logFile;
    if (!options.logPath.empty()) {
        // Opened before the pseudo-terminal, so a bad log path ends with status 2 without creating
        // a device.
        logFile.open(options.logPath, std::ios::out | std::ios::trunc);
        if (!logFile) {
            std::cerr << "dlu310r-radiosim: cannot write log file \"" << options.logPath << "\"\n";
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    // Each line carries the seconds since start to the millisecond and is flushed at once, so the
    // file is current even if the process is killed; with no log path no file is open and nothing
    // is written to one.
    auto log = [&](const std::string& text) {
        if (!logFile) return;
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%9.3f] ", t);
        logFile << stamp << text << "\n";
        logFile.flush();
    };

    // The handler only sets gStop; runLine keeps these signals blocked except inside its ppoll,
    // where they wake it. SIGPIPE is ignored so a failed write returns an error instead of ending
    // the process.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    CPseudoTerminal line;
    if (!line.open(error)) {
        std::cerr << "dlu310r-radiosim: " << error << "\n";
        return 1;
    }
    // Any file already at the link path is removed so symlink can succeed; the link is removed
    // again after the run.
    if (!options.linkPath.empty()) {
        ::unlink(options.linkPath.c_str());
        if (::symlink(line.devicePath().c_str(), options.linkPath.c_str()) != 0) {
            std::cerr << "dlu310r-radiosim: cannot make link \"" << options.linkPath << "\"\n";
            return 1;
        }
    }
    // The device path goes to standard output, flushed by endl, so a caller can read which
    // terminal to open.
    std::cout << line.devicePath() << std::endl;

    CRadioSim radio(options.radio, memory);
    radio.log = log;
    log("radio on " + line.devicePath() + ", listening at " +
        std::to_string(options.radio.idleBauds.front()) + " baud" +
        (options.fast ? ", no pacing" : ""));

    LineRun run;
    run.fast = options.fast;
    run.log = log;
    run.stop = &gStop;
    // Returns 0 when gStop is set, 3 when the radio hangs up and 1 when the line fails; the dumps
    // below are written in each case.
    int status = runLine(radio, line, run);
    line.close();
    if (!options.linkPath.empty()) ::unlink(options.linkPath.c_str());

    if (!options.dumpPath.empty()) {
        std::ofstream dump(options.dumpPath, std::ios::binary | std::ios::trunc);
        dump.write(reinterpret_cast<const char*>(radio.memory().data()),
                   static_cast<std::streamsize>(radio.memory().size()));
        if (!dump) {
            std::cerr << "dlu310r-radiosim: cannot write dump file \"" << options.dumpPath
                      << "\"\n";
            // A failed dump turns a clean exit into 1 but keeps a non-zero status from runLine,
            // such as 3.
            if (status == 0) status = 1;
        }
    }
    if (!options.flashDumpPath.empty()) {
        std::ofstream dump(options.flashDumpPath, std::ios::binary | std::ios::trunc);
        dump.write(reinterpret_cast<const char*>(radio.flash().data()),
                   static_cast<std::streamsize>(radio.flash().size()));
        if (!dump) {
            std::cerr << "dlu310r-radiosim: cannot write flash dump file \""
                      << options.flashDumpPath << "\"\n";
            if (status == 0) status = 1;
        }
    }
    if (!options.stateDumpPath.empty()) {
        // Written as text, unlike the two binary dumps above.
        std::ofstream dump(options.stateDumpPath, std::ios::trunc);
        dump << radio.stateText();
        if (!dump) {
            std::cerr << "dlu310r-radiosim: cannot write state file \"" << options.stateDumpPath
                      << "\"\n";
            if (status == 0) status = 1;
        }
    }
    // Reports the final transmitter state and how many links ended while it was keyed.
    log(std::string("transmitter ") + (radio.transmitting() ? "keyed" : "off") +
        " at exit; link ended while keyed " + std::to_string(radio.endsWhileKeyed()) + " time(s)");
    log(status == 3 ? "line closed by the close-after fault" : "stopped");
    return status;
}
