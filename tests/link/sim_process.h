/*
 * Starts the radio simulator from binDir() in a forked child whose standard output is a pipe, and
 * takes the first line the child prints as the device path. stop(), also run by the destructor,
 * sends SIGTERM, waits for the child and closes the pipe. Copying is deleted so that one object
 * owns the child.
 */
#pragma once
// Runs dlu310r-radiosim as a child process and hands over the
// pseudo-terminal it listens on.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_paths.h"

namespace dlu::test {

class SimProcess {
  public:
    explicit SimProcess(std::vector<std::string> args) {
        std::string exe = dlu::test::binDir() + "/dlu310r-radiosim";
        args.insert(args.begin(), exe);
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        stdout_ = out[0];
        // The first line is the device path.
        char c;
        // Each byte waits up to 10 seconds; silence, end of file or a newline ends the path.
        pollfd p{stdout_, POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(stdout_, &c, 1) == 1 && c != '\n') path_ += c;
    }
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& path() const { return path_; }
    // False after a failed pipe or fork, or when the child printed no path.
    bool running() const { return pid_ > 0 && !path_.empty(); }

    // Stops the radio; returns its exit status.
    int stop() {
        int status = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (stdout_ >= 0) ::close(stdout_);
        stdout_ = -1;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string path_;
};

}  // namespace dlu::test
