#pragma once
// A counting clock: the link's pauses are counted, not waited out. Each
// yields the processor for at most a millisecond, so that the polls of the
// counted small read still give the radio (running with --fast) time to answer.

#include <algorithm>
#include <chrono>
#include <thread>

#include "link/comm_port.h"
#include "platform/system_clock.h"

namespace dlu::test {

class CountingClock : public LinkClock {
  public:
    uint64_t tickMs() override { return now; }
    void sleepMs(uint32_t ms) override {
        now += ms;
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint32_t>(ms, 1) * 1000));
    }
    int minutePlusSecond() override { return real.minutePlusSecond(); }
    uint64_t now = 0;
    SystemClock real;
};

}  // namespace dlu::test
