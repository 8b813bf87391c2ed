#pragma once
// What the command line tests share: a temporary folder of their own and a
// run of the built dlu310r-cli that captures its output and exit status.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_paths.h"

namespace dlu::test {

struct CliRun {
    int status = -1;
    std::string out, err;
};

class CliFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "dlu-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs the tool without a controlling terminal, so that a question or
    // password prompt can never wait for a person.
    // Radio commands do not sleep out the protocol's pauses (the simulator
    // runs --fast) unless `paced`.
    // Runs that go side by side give each its own `tag` for its output files.
    CliRun run(const std::string& args, bool paced = false, const std::string& tag = {}) const {
        const std::string out = path("stdout" + tag), err = path("stderr" + tag);
        const std::string cmd = std::string(paced ? "" : "DLU310R_LINK_UNPACED=1 ") +
                                "setsid -w " + dlu::test::binDir() + "/dlu310r-cli " + args + " >" + out +
                                " 2>" + err + " </dev/null";
        CliRun r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    std::filesystem::path dir_;
};

}  // namespace dlu::test
