/*
 * Provides a simulated radio for service tests. Bench writes an image into a per-process temp
 * directory, then starts the simulator in fast mode with flags that make it leave a log, a memory
 * dump and a state dump there, and points a CRadioLink on a QtSerialPort and counting clock at its
 * pseudo-terminal. The log, state and memory readers report what the simulator wrote at exit, so
 * tests call stop() first. QuietUi records progress and message ids and answers with a preset
 * value. TuningBench adds test-mode entry and a started CTestModeSession, keeping the adjustment
 * table the start produced.
 */
#pragma once
// The simulated radio on a service bench: a radio that holds an image, with
// its log, state and memory kept at exit, on a counting clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/radio_link.h"
#include "link/transfer_ui.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/qt_serial_port.h"
#include "service/test_mode.h"
#include "counting_clock.h"
#include "sim_process.h"

namespace dlu::test {

namespace fs = std::filesystem;

class QuietUi : public TransferUi {
  public:
    // Only the latest values are kept, so a test can check that progress ended at its range, for
    // example 272 of 272.
    void progress(int position, int range, const std::string&) override {
        lastPosition = position;
        lastRange = range;
    }
    int showMessage(const Message& m) override {
        // Ids are recorded in the order shown; the returned answer lets a test choose the user's
        // reply.
        shown.push_back(m.textId);
        return answer;
    }
    std::optional<std::string> askPassword(RadioPassword, const std::string&,
                                           const std::string&) override {
        // No password is ever supplied.
        return std::nullopt;
    }
    int lastPosition = -1, lastRange = -1;
    int answer = kAnswerOk;
    std::vector<uint32_t> shown;
};

// A radio that holds `image`, with its log, state and memory kept at exit.
struct Bench {
    Bench(const CRadioData& image, std::vector<std::string> extra = {}) {
        // The directory name carries only the process id and the destructor removes it, so only
        // one Bench per process should be alive at a time.
        dir = fs::temp_directory_path() / ("dlu_service_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string radio = (dir / "radio.bin").string();
        // Exactly kImageSize bytes are written. The temporary stream is flushed and closed at the
        // end of the statement, before the simulator starts reading the file.
        std::ofstream(radio, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
        std::vector<std::string> args{"--fast",       "--image",      radio,
                                      "--log",        file("log"),    "--dump",
                                      file("memory"), "--dump-state", file("state")};
        // Extra arguments, such as faults or a serial number, follow the defaults.
        args.insert(args.end(), extra.begin(), extra.end());
        sim = std::make_unique<SimProcess>(args);
        link.setPortName(sim->path());
    }
    ~Bench() {
        // The simulator is stopped before its directory is removed, so it has finished writing its
        // files.
        sim->stop();
        fs::remove_all(dir);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    void stop() { sim->stop(); }
    // Log lines without their time stamps.
    std::vector<std::string> log() const {
        std::ifstream in(file("log"));
        std::vector<std::string> lines;
        // Everything up to and including the first "] " is dropped, so "[t] transmit on" becomes
        // "transmit on".
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find("] ") + 2));
        return lines;
    }
    std::map<std::string, std::string> state() const {
        std::ifstream in(file("state"));
        std::map<std::string, std::string> m;
        // The state file is read as whitespace-separated key and value pairs; a repeated key keeps
        // its last value.
        for (std::string k, v; in >> k >> v;) m[k] = v;
        return m;
    }
    std::vector<uint8_t> memory() const {
        std::ifstream in(file("memory"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    std::unique_ptr<SimProcess> sim;
    QtSerialPort device;
    CountingClock clock;
    CRadioLink link{device, clock};
};

inline CRadioData defaultImage() {
    CRadioData data;
    EXPECT_TRUE(data.newImage(modelEntry(0).identity(0), 1, false));
    return data;
}

// The log lines from the first one that starts with `from`, that name one
// of the words.
inline std::vector<std::string> commands(const std::vector<std::string>& log) {
    // A line is kept when it starts with one of these words: rfind at position 0 is a prefix test.
    // The break adds each line once, in log order.
    static const char* kWords[] = {"transmit ", "squelch", "test channel", "test signalling",
                                   "bandwidth", "MSK",    "compander",    "end command",
                                   "volume"};
    std::vector<std::string> out;
    for (const std::string& l : log)
        for (const char* w : kWords)
            if (l.rfind(w, 0) == 0) {
                out.push_back(l);
                break;
            }
    return out;
}

// A test mode entered and started on a radio holding the default image.
struct TuningBench {
    explicit TuningBench(std::vector<std::string> faults = {}) : bench(image, std::move(faults)) {
        int c = 0;
        // EXPECT rather than ASSERT: a constructor cannot use ASSERT, so a failed entry is
        // reported and construction goes on.
        EXPECT_TRUE(enterTestMode(bench.link, image, c)) << c;
        test = std::make_unique<CTestModeSession>(bench.link);
        EXPECT_TRUE(test->start()) << test->code;
        // A copy of the table as it stood right after start, for later comparison.
        startTable = test->table;
    }
    std::string startTableText() const {
        std::string s;
        static const char* kDigits = "0123456789ABCDEF";
        // Two upper-case hex digits per byte, high nibble first, so 0x1C becomes "1C".
        for (uint8_t b : startTable) s += {kDigits[b >> 4], kDigits[b & 15]};
        return s;
    }
    // image must stay declared before bench: members are built in declaration order, and bench's
    // constructor reads image.
    CRadioData image = defaultImage();
    Bench bench;
    std::unique_ptr<CTestModeSession> test;
    AdjustmentTable startTable{};
};

}  // namespace dlu::test
