#pragma once
// A simulated radio for the flash loaders on a pseudo-terminal: its log and
// its flash memory (--dump-flash) are kept in a folder of its own, and the
// link to it runs on a counting clock.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "counting_clock.h"
#include "flash_files.h"
#include "link/radio_link.h"
#include "model/radio_data.h"
#include "platform/qt_serial_port.h"
#include "sim_process.h"

namespace dlu::test {

using flash::Bytes;

// A radio with its log and flash memory kept at exit.
struct FlashBench {
    explicit FlashBench(std::vector<std::string> extra = {}) {
        dir = std::filesystem::temp_directory_path() / ("dlu_flash_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::vector<std::string> args{"--fast", "--model", "0", "--log", file("log"),
                                      "--dump-flash", file("flash")};
        args.insert(args.end(), extra.begin(), extra.end());
        sim = std::make_unique<test::SimProcess>(args);
        link.setPortName(sim->path());
    }
    ~FlashBench() {
        sim->stop();
        std::filesystem::remove_all(dir);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    // A file of `text` in the bench's folder; its path.
    std::string write(const std::string& name, const char* text) const {
        std::ofstream(file(name)) << text;
        return file(name);
    }
    Bytes flash() {
        sim->stop();
        std::ifstream in(file("flash"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Log lines (time stamps dropped) that start with `prefix`.
    std::vector<std::string> logLines(const std::string& prefix) const {
        std::ifstream in(file("log"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            l = l.substr(l.find("] ") + 2);
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
    std::filesystem::path dir;
    std::unique_ptr<test::SimProcess> sim;
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    CRadioData any;
};

}  // namespace dlu::test
