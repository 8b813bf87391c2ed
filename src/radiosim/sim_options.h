#pragma once
// The simulator's command line and the radio memory it starts with.

#include <string>

#include "radiosim/radio_sim.h"

namespace dlu::sim {

struct SimOptions {
    RadioConfig radio;
    int modelRow = 0;
    std::string imagePath;
    std::string linkPath;
    std::string logPath;
    std::string dumpPath;
    std::string flashDumpPath;  // the flash memory, raw
    std::string stateDumpPath;  // the test and tuning state, as text
    std::string identity;  // 16 hex digits, or a 5-character model code
    std::string readPassword;
    std::string overwritePassword;
    std::string recoveryNumber;
    std::string messageCode;
    bool fast = false;
    bool help = false;
    bool version = false;  // print the program's version and exit
    bool listModels = false;
    bool demo = false;  // memory starts as the demonstration codeplug
};

// Parses argv[1..]; on a bad argument returns false with a one-line reason.
bool parseOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);

// The generated --help text, and the usage line a wrong command line shows.
std::string helpText();
std::string usageText();

// The radio's memory at power-on: the image file or the model's defaults, with
// the identity, passwords, recovery number and message code of the options.
bool buildMemory(const SimOptions& options, Memory& memory, std::string& error);

}  // namespace dlu::sim
