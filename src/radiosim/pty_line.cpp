#include "radiosim/pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace dlu::sim {

namespace {

using Clock = std::chrono::steady_clock;
using Nanos = std::chrono::nanoseconds;

// How long to wait when the program's side of the line does not take bytes.
constexpr std::chrono::milliseconds kFullWait(2);

// 8 data bits, 2 stop bits and the start bit; rounded up, so that a byte
// never arrives before a real line could deliver it.
Nanos byteTime(int baud) {
    if (baud <= 0) baud = 9600;
    return Nanos((11LL * 1000000000 + baud - 1) / baud);
}

// A reply that waits for the radio to start it, then goes out byte by byte.
struct Outgoing {
    Chunk chunk;
    size_t sent = 0;
    Clock::time_point start;   // when the radio begins to send
    Clock::time_point giveUp;  // end of the wait for the line to reach the radio's speed
    bool started = false;
    Clock::time_point nextByte;
};

struct Incoming {
    uint8_t byte;
    int baud;
    Clock::time_point due;  // when its last stop bit has arrived
};

}  // namespace

CPseudoTerminal::~CPseudoTerminal() {
    close();
}

bool CPseudoTerminal::open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        close();
        return false;
    }
    const char* name = ptsname(master_);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        close();
        return false;
    }
    path_ = name;
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        close();
        return false;
    }
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        cfmakeraw(&t);
        t.c_cflag |= CSTOPB | CLOCAL | CREAD;
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(slave_, TCSANOW, &t);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void CPseudoTerminal::close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

int runLine(CRadioSim& radio, CPseudoTerminal& line, const LineRun& run) {
    auto log = [&](const std::string& s) {
        if (run.log) run.log(s);
    };
    if (!run.fast) {
        // Wake-ups land within a microsecond of the byte times asked for
        // instead of the default 50 microseconds late.
        ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    }
    // The stop signals are held back except while the loop sleeps, so that a
    // stop arriving between the check and the sleep still ends the sleep.
    sigset_t stopSignals, sleeping;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &stopSignals, &sleeping);
    struct RestoreMask {
        const sigset_t& mask;
        ~RestoreMask() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{sleeping};

    std::deque<Incoming> incoming;
    std::deque<Outgoing> outgoing;
    // Every time below is a deadline on the monotonic clock, derived from
    // the line's own timeline rather than from when the loop got round to
    // it, so that late wake-ups never add up.
    Clock::time_point rxFree = Clock::now();  // the line from the program is busy until then
    Clock::time_point txFree = rxFree;        // the line to the program is busy until then
    Clock::time_point retryWrite{};           // the program's side was full: try again then

    auto queueReplies = [&](Clock::time_point heard) {
        for (Chunk& c : radio.takeOutput()) {
            Outgoing o;
            const int delay = run.fast ? c.lateMs : c.thinkMs + c.lateMs;
            o.start = heard + std::chrono::milliseconds(delay);
            o.chunk = std::move(c);
            outgoing.push_back(std::move(o));
        }
    };

    uint8_t buf[4096];
    while (!*run.stop) {
        Clock::time_point now = Clock::now();

        // Bytes the radio has received in full are acted on in order; the
        // radio's answer is timed from the moment the byte was complete.
        while (!incoming.empty() && incoming.front().due <= now) {
            Incoming in = incoming.front();
            incoming.pop_front();
            radio.receive(in.byte, in.baud);
            queueReplies(in.due);
            if (radio.hungUp()) {
                incoming.clear();
                return 3;
            }
        }

        // Replies go out one after another at the radio's speed; each byte
        // is handed to the program when its last stop bit would arrive.
        while (!outgoing.empty() && now >= retryWrite) {
            Outgoing& o = outgoing.front();
            if (!o.started) {
                const Clock::time_point startAt = std::max(o.start, txFree);
                if (now < startAt) break;
                const int lineBaud = line.lineBaud();
                if (lineBaud != o.chunk.baud) {
                    // The radio talks at its own speed; while the program's
                    // port still runs at another one those bytes are lost.
                    if (o.giveUp == Clock::time_point{})
                        o.giveUp = now + std::chrono::milliseconds(500);
                    if (now < o.giveUp) break;
                    log("reply of " + std::to_string(o.chunk.bytes.size()) +
                        " bytes lost: line at " + std::to_string(lineBaud) + " baud, radio at " +
                        std::to_string(o.chunk.baud));
                    outgoing.pop_front();
                    continue;
                }
                // After a wait for the line speed the radio starts now.
                const Clock::time_point from = o.giveUp == Clock::time_point{} ? startAt : now;
                o.started = true;
                o.nextByte = from + (run.fast ? Nanos(0) : byteTime(o.chunk.baud));
            }
            size_t count = o.chunk.bytes.size() - o.sent;
            if (!run.fast) {
                const Nanos step = byteTime(o.chunk.baud);
                count = 0;
                for (Clock::time_point t = o.nextByte;
                     o.sent + count < o.chunk.bytes.size() && t <= now; t += step)
                    ++count;
            }
            if (count == 0) break;
            const ssize_t n = ::write(line.master(), o.chunk.bytes.data() + o.sent, count);
            if (n > 0) {
                o.sent += static_cast<size_t>(n);
                if (!run.fast) o.nextByte += byteTime(o.chunk.baud) * n;
            }
            if (n < static_cast<ssize_t>(count)) {
                retryWrite = now + kFullWait;
                break;
            }
            if (o.sent < o.chunk.bytes.size()) break;
            txFree = run.fast ? now : o.nextByte - byteTime(o.chunk.baud);
            outgoing.pop_front();
        }

        // Sleep until bytes come from the program or the next byte is due.
        Clock::time_point wake = now + std::chrono::milliseconds(200);
        if (!incoming.empty()) wake = std::min(wake, incoming.front().due);
        if (!outgoing.empty()) {
            const Outgoing& o = outgoing.front();
            Clock::time_point t = o.started ? o.nextByte : std::max(o.start, txFree);
            if (!o.started && o.giveUp != Clock::time_point{})
                t = now + std::chrono::milliseconds(2);
            wake = std::min(wake, std::max(t, retryWrite));
        }
        const auto left = std::max(wake - Clock::now(), Clock::duration::zero());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        timespec timeout{};
        timeout.tv_sec = static_cast<time_t>(seconds.count());
        timeout.tv_nsec = static_cast<long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
        pollfd p{line.master(), POLLIN, 0};
        const int r = ::ppoll(&p, 1, &timeout, &sleeping);
        if (r < 0) {
            if (errno == EINTR) continue;
            log(std::string("poll failed: ") + std::strerror(errno));
            return 1;
        }
        if (r == 0) continue;
        if (!(p.revents & POLLIN)) {
            // Hang-up or error without data: no one holds the far end yet.
            ::usleep(20000);
            continue;
        }
        const ssize_t n = ::read(line.master(), buf, sizeof buf);
        if (n <= 0) {
            // EIO: no one holds the far end; wait for the program.
            if (n < 0 && errno == EIO) ::usleep(20000);
            continue;
        }
        now = Clock::now();
        const int baud = line.lineBaud();
        for (ssize_t i = 0; i < n; ++i) {
            Clock::time_point due = now;
            if (!run.fast) {
                due = std::max(now, rxFree) + byteTime(baud);
                rxFree = due;
            }
            incoming.push_back(Incoming{buf[i], baud, due});
        }
    }
    return 0;
}

}  // namespace dlu::sim
