#pragma once
// The simulated cable: a pseudo-terminal whose far end the program opens,
// with the byte timing of a real serial line.

#include <csignal>
#include <functional>
#include <string>

#include "radiosim/radio_sim.h"

namespace dlu::sim {

// The speed set on the terminal of fd (either side of a pseudo-terminal), 0
// when it cannot be read.
int lineSpeed(int fd);

class CPseudoTerminal {
  public:
    CPseudoTerminal() = default;
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    // Opens the pair, sets the far end raw at 9600 baud 8N2, and keeps a
    // handle on it so the line survives the program closing and reopening it.
    bool open(std::string& error);
    void close();
    const std::string& devicePath() const { return path_; }
    int master() const { return master_; }
    int lineBaud() const { return lineSpeed(slave_); }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

struct LineRun {
    bool fast = false;
    std::function<void(const std::string&)> log;
    volatile std::sig_atomic_t* stop = nullptr;
};

// Runs the radio on the line until stop is set (returns 0) or the radio hangs
// up (returns 3); 1 when the line fails.
int runLine(CRadioSim& radio, CPseudoTerminal& line, const LineRun& run);

}  // namespace dlu::sim
