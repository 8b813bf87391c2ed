#include "radiosim/pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace dlu::sim {

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// How long to wait when the program's side of the line does not take bytes.
constexpr std::chrono::milliseconds kFullWait(2);

// 8 data bits, 2 stop bits and the start bit.
Micros byteTime(int baud) {
    if (baud <= 0) baud = 9600;
    return Micros(11LL * 1000000 / baud);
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
    std::deque<Incoming> incoming;
    std::deque<Outgoing> outgoing;
    Clock::time_point rxFree = Clock::now();  // the line from the program is busy until then

    auto queueReplies = [&](Clock::time_point now) {
        for (Chunk& c : radio.takeOutput()) {
            Outgoing o;
            const int delay = run.fast ? c.lateMs : c.thinkMs + c.lateMs;
            o.start = now + std::chrono::milliseconds(delay);
            o.chunk = std::move(c);
            outgoing.push_back(std::move(o));
        }
    };

    uint8_t buf[4096];
    while (!*run.stop) {
        Clock::time_point now = Clock::now();

        // Bytes the radio has received in full are acted on in order.
        while (!incoming.empty() && incoming.front().due <= now) {
            Incoming in = incoming.front();
            incoming.pop_front();
            radio.receive(in.byte, in.baud);
            queueReplies(now);
            if (radio.hungUp()) {
                incoming.clear();
                return 3;
            }
        }

        // Replies go out one after another at the radio's speed.
        while (!outgoing.empty()) {
            Outgoing& o = outgoing.front();
            if (!o.started) {
                if (now < o.start) break;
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
                o.started = true;
                o.nextByte = now + (run.fast ? Micros(0) : byteTime(o.chunk.baud));
            }
            if (run.fast) {
                ssize_t n = ::write(line.master(), o.chunk.bytes.data() + o.sent,
                                    o.chunk.bytes.size() - o.sent);
                if (n > 0)
                    o.sent += static_cast<size_t>(n);
                else
                    o.nextByte = now + kFullWait;
            } else {
                while (o.sent < o.chunk.bytes.size() && o.nextByte <= now) {
                    if (::write(line.master(), &o.chunk.bytes[o.sent], 1) != 1) {
                        o.nextByte = now + kFullWait;
                        break;
                    }
                    ++o.sent;
                    o.nextByte += byteTime(o.chunk.baud);
                }
            }
            if (o.sent < o.chunk.bytes.size()) break;
            outgoing.pop_front();
        }

        // Wait for bytes from the program or for the next timed step.
        Clock::time_point wake = now + std::chrono::milliseconds(200);
        if (!incoming.empty()) wake = std::min(wake, incoming.front().due);
        if (!outgoing.empty()) {
            const Outgoing& o = outgoing.front();
            Clock::time_point t = !o.started ? o.start : o.nextByte;
            if (!o.started && o.giveUp != Clock::time_point{})
                t = now + std::chrono::milliseconds(2);
            wake = std::min(wake, t);
        }
        int timeoutMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count());
        if (timeoutMs < 0) timeoutMs = 0;
        pollfd p{line.master(), POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0) {
            if (errno == EINTR) continue;
            log(std::string("poll failed: ") + std::strerror(errno));
            return 1;
        }
        if (r == 0 || !(p.revents & POLLIN)) continue;
        ssize_t n = ::read(line.master(), buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR || errno == EIO)) {
                // EIO: no one holds the far end; wait for the program.
                if (errno == EIO) ::usleep(20000);
                continue;
            }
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
