#pragma once
// The clock the link paces itself by: a monotonic tick, plain sleeps and
// the local time.

#include "link/serial_device.h"

namespace dlu {

class SystemClock : public LinkClock {
  public:
    uint64_t tickMs() override;
    void sleepMs(uint32_t ms) override;
    int minutePlusSecond() override;
};

}  // namespace dlu
