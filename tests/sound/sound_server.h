#pragma once
// A PulseAudio server of the caller's own with one null sink, for playing
// sound where nobody hears it and recording what was played from the sink's
// monitor. The sound test and the alert latency benchmark use it; the
// desktop's own server is never touched.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace dlu::test {

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= all.size()) {
        size_t to = all.find(':', from);
        if (to == std::string::npos) to = all.size();
        if (access((all.substr(from, to - from) + "/" + program).c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// A child process, ended and reaped when it goes out of scope.
class Child {
  public:
    // Standard output to `output`, standard error to `log` (both /dev/null
    // when empty); `pipeOut` instead hands standard output back through
    // outputFd().
    Child(std::vector<std::string> args, const std::string& output = {}, const std::string& log = {},
          bool pipeOut = false) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2] = {-1, -1};
        if (pipeOut && pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (pipeOut) {
            posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
            posix_spawn_file_actions_addclose(&actions, fds[0]);
            posix_spawn_file_actions_addclose(&actions, fds[1]);
        } else {
            const std::string out = output.empty() ? "/dev/null" : output;
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        const std::string err = log.empty() ? "/dev/null" : log;
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pipeOut) {
            close(fds[1]);
            out_ = fds[0];
            fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        end(SIGTERM);
        if (out_ >= 0) close(out_);
    }
    bool started() const { return pid_ > 0; }
    int outputFd() const { return out_; }
    void end(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// The server, started in a folder of its own under the temporary folder,
// with PULSE_SERVER pointing at it for as long as it runs.
class NullSinkServer {
  public:
    static constexpr const char* kSink = "dlu_alert_test";

    NullSinkServer() {
        if (!onPath("pulseaudio") || !onPath("parec")) {
            why_ = "no sound server to play into: pulseaudio and parec (packages pulseaudio, "
                   "pulseaudio-utils) are not installed";
            return;
        }
        dir_ = std::filesystem::temp_directory_path() / ("dlu-sound-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "runtime");
        socket_ = (dir_ / "native").string();
        setenv("PULSE_RUNTIME_PATH", (dir_ / "runtime").c_str(), 1);
        setenv("PULSE_STATE_PATH", (dir_ / "runtime").c_str(), 1);
        setenv("HOME", dir_.c_str(), 1);
        server_ = std::make_unique<Child>(std::vector<std::string>{
            "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes",
            "--use-pid-file=no",
            "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1",
            std::string("--load=module-null-sink sink_name=") + kSink});
        for (int i = 0; i < 100 && server_->started() && !std::filesystem::exists(socket_); ++i)
            QThread::msleep(50);
        if (!server_->started() || !std::filesystem::exists(socket_)) {
            why_ = "the PulseAudio server would not start here";
            return;
        }
        setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    }
    ~NullSinkServer() {
        if (server_) server_->end(SIGTERM);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;

    bool running() const { return why_.empty(); }
    const std::string& whyNot() const { return why_; }
    const std::filesystem::path& dir() const { return dir_; }
    const std::string& socket() const { return socket_; }
    void end() { server_->end(SIGTERM); }
    // The recorder of the sink's monitor: 8-bit mono at 22050 Hz.
    std::vector<std::string> recorderCommand(int latencyMs) const {
        return {"parec", "--server=unix:" + socket_, std::string("--device=") + kSink + ".monitor",
                "--raw", "--format=u8", "--rate=22050", "--channels=1",
                "--latency-msec=" + std::to_string(latencyMs)};
    }

  private:
    std::filesystem::path dir_;
    std::string socket_;
    std::unique_ptr<Child> server_;
    std::string why_;
};

}  // namespace dlu::test
