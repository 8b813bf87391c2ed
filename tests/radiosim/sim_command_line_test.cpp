// The built simulator's answer to a wrong command line: exit status 2, one
// line that names the fault, and the usage line.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_paths.h"

namespace {

// Each case runs the built simulator through the shell with its arguments, sends standard output
// to /dev/null and standard error to a temporary file, and gives it no input. The test then checks
// that the simulator exited with status 2 and that its standard error holds exactly the expected
// two lines.
TEST(SimCommandLine, UsageErrorsExitTwoWithOneLineAndTheUsage) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The cases pin down how arguments are parsed. An option given as "--name=value" is reported
    // by the name alone. A flag given a value, such as "--fast=1", counts as an unknown option.
    // "--" ends the options, so a later "--dump" is an unexpected argument. When "--baud" appears
    // twice, the message quotes the value that failed, "4800,9601", not the valid 9600.
    const Case cases[] = {
        {"--bogus", "unknown option \"--bogus\" (see --help)"},
        {"--bogus=3 --fast", "unknown option \"--bogus\" (see --help)"},
        {"--fast -x", "unknown option \"-x\" (see --help)"},
        {"--fast=1", "unknown option \"--fast\" (see --help)"},
        {"--image", "--image needs a value"},
        {"--fast --fault", "--fault needs a value"},
        {"stray", "unexpected argument \"stray\" (see --help)"},
        {"--fast -- --dump", "unexpected argument \"--dump\" (see --help)"},
        {"--model=16", "--model needs a row from 0 to 15"},
        {"--baud 9600 --baud=4800,9601",
         "--baud needs standard baud rates such as 9600 or "
         "4800,9600, got \"4800,9601\""},
    };
    // Adding the process id keeps this file apart from the one used by another test process
    // running at the same time.
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() / ("dlu-sim-usage-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // Failures inside the loop are labelled with the arguments of the case that produced them.
        SCOPED_TRACE(c.args);
        // A command line taken by mistake would start the radio: timeout ends it.
        const std::string cmd = "timeout 10 " + dlu::test::binDir() + "/dlu310r-radiosim " +
                                std::string(c.args) + " >/dev/null 2>" + err.string() +
                                " </dev/null";
        // std::system returns a wait status, not an exit code. WIFEXITED is false when a signal
        // ended the shell, and a run that had to be ended by timeout exits with the status of
        // timeout, not 2.
        const int raw = std::system(cmd.c_str());
        // ASSERT stops the whole test here, because WEXITSTATUS means nothing for a status that
        // did not come from a normal exit.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        // The whole of standard error is compared, so any extra output, such as a second message
        // or a missing final newline, fails the case.
        std::ifstream in(err);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(text, "dlu310r-radiosim: " + std::string(c.message) +
                            "\nUsage: dlu310r-radiosim [OPTIONS]\n");
    }
    std::filesystem::remove(err);
}

// --help must write to standard output and exit with 0. Each fragment is only searched for, so
// neither its order nor its place in the text is checked.
TEST(SimCommandLine, HelpListsEveryOptionAndTheFaults) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("dlu-sim-help-" + std::to_string(::getpid()));
    const std::string cmd = "timeout 10 " + dlu::test::binDir() + "/dlu310r-radiosim --help >" + out.string();
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The fragments include each option with its value placeholder, the two fault forms
    // "no-answer-at=BAUD" and "close-after=N", and the heading of the exit status section.
    for (const char* word : {"--model ROW",
                             "--models",
                             "--image FILE",
                             "--baud B[,B...]",
                             "--link PATH",
                             "--fast",
                             "--log FILE",
                             "--dump FILE",
                             "--identity TEXT",
                             "--read-password PW",
                             "--overwrite-password PW",
                             "--recovery NUMBER",
                             "--message-code CODE",
                             "--firmware-version TEXT",
                             "--flash-version TEXT",
                             "--voice-language N",
                             "--serial TEXT",
                             "--model-name TEXT",
                             "--name-suffix TEXT",
                             "--checksum N",
                             "--voltage N",
                             "--fault F",
                             "--version",
                             "no-answer-at=BAUD",
                             "close-after=N",
                             "Exit status"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    std::filesystem::remove(out);
}

}  // namespace
