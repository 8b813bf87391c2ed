// The desktop program's own command line: --version and --help answer on
// standard output and need no display at all.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "cli/cli_fixture.h"
#include "test_paths.h"

namespace dlu::test {
namespace {

class DesktopCommandLineTest : public CliFixture {
  protected:
    // dlu310r with no display of any kind: no X, no Wayland, no platform
    // chosen for it.
    CliRun runDesktop(const std::string& args) const {
        const std::string out = path("stdout"), err = path("stderr");
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                "XDG_CONFIG_HOME=" + path("config") + " " + dlu::test::binDir() + "/dlu310r " +
                                args + " >" + out + " 2>" + err + " </dev/null";
        CliRun r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
};

TEST_F(DesktopCommandLineTest, VersionNeedsNoDisplay) {
    const CliRun r = runDesktop("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("dlu310r 1.31\ntexts: ", 0), 0u) << r.out;
}

TEST_F(DesktopCommandLineTest, HelpPrintsTheUsageAndStartsNoWindow) {
    for (const char* args : {"--help", "-h", "firm --help"}) {
        SCOPED_TRACE(args);
        const CliRun r = runDesktop(args);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* word : {"Usage: dlu310r", "FILE.dat", "firm", "--version",
                                 "DLU310R_PALETTE=dark"})
            EXPECT_NE(r.out.find(word), std::string::npos) << word << " in:\n" << r.out;
    }
}

TEST_F(DesktopCommandLineTest, UnknownOptionIsNamedWithTheUsage) {
    const CliRun r = runDesktop("-platform offscreen --colour");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown option --colour"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage: dlu310r"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace dlu::test
