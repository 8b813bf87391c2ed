#pragma once
// A scripted serial port and a clock that only counts: each write may be
// answered with the bytes the next script entry holds.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/serial_device.h"

namespace dlu::test {

using Bytes = std::vector<uint8_t>;

class FakeSerial : public SerialDevice {
  public:
    // Answers, one per write, taken in order; writes past the end get none.
    std::deque<Bytes> replies;
    // Or a responder that sees every write with the line speed in force.
    std::function<Bytes(const Bytes& written, uint32_t baud)> responder;

    Bytes sent;                      // every byte written, in order
    std::vector<Bytes> writes;       // the same, one entry per write call
    std::deque<uint8_t> rx;          // waiting to be read
    Bytes inFlight;                  // the answer to the last write, not yet arrived
    std::vector<uint32_t> bauds;     // every line speed applied
    std::vector<uint32_t> timeouts;  // every read time-out constant applied
    std::string openedName;
    bool refuseOpen = false;
    bool failQueues = false, failLine = false, failTimeouts = false;
    ModemLine modemLines = ModemLine::notSupported;
    bool failWrite = false;
    int opens = 0, closes = 0;
    bool open_ = false;

    bool open(const std::string& name, OpenError& why) override {
        openedName = name;
        if (refuseOpen) {
            why = OpenError{OpenFailure::busy, name, {}, {}, {}};
            return false;
        }
        ++opens;
        open_ = true;
        return true;
    }
    void close() override {
        if (open_) ++closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    bool setQueueSizes(uint32_t, uint32_t) override { return !failQueues; }
    bool applyLine(const LineSettings& line) override {
        if (failLine) return false;
        bauds.push_back(line.baud);
        return true;
    }
    ModemLine setDtr(bool) override { return modemLines; }
    ModemLine setRts(bool) override { return modemLines; }
    bool setReadTimeout(uint32_t constantMs, uint32_t) override {
        timeouts.push_back(constantMs);
        return !failTimeouts;
    }
    bool requestLowLatency() override { return false; }
    bool discardReceived() override {
        rx.clear();
        return true;
    }
    bool write(const uint8_t* data, size_t n) override {
        if (failWrite) return false;
        Bytes w(data, data + n);
        sent.insert(sent.end(), w.begin(), w.end());
        writes.push_back(w);
        Bytes answer;
        if (responder) {
            answer = responder(w, bauds.empty() ? 0 : bauds.back());
        } else if (!replies.empty()) {
            answer = replies.front();
            replies.pop_front();
        }
        // The radio answers a moment later: after the port has discarded
        // what it had, in time for the next read.
        inFlight.insert(inFlight.end(), answer.begin(), answer.end());
        return true;
    }
    void arrive() {
        rx.insert(rx.end(), inFlight.begin(), inFlight.end());
        inFlight.clear();
    }
    bool read(uint8_t* data, size_t n, size_t& got) override {
        arrive();
        got = 0;
        while (got < n && !rx.empty()) {
            data[got++] = rx.front();
            rx.pop_front();
        }
        return true;
    }
    int bytesWaiting() override {
        arrive();
        return static_cast<int>(rx.size());
    }
    PortKind kind() override { return portKind; }
    PortKind portKind = PortKind::rs232;
};

class FakeClock : public LinkClock {
  public:
    uint64_t now = 0;
    uint32_t slept = 0;
    int minuteSecond = 42;
    uint64_t tickMs() override { return now; }
    void sleepMs(uint32_t ms) override {
        now += ms;
        slept += ms;
    }
    int minutePlusSecond() override { return minuteSecond; }
};

}  // namespace dlu::test
