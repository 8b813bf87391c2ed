#pragma once
// The clock the link paces itself by: a monotonic tick, plain sleeps and
// the local time. With DLU310R_LINK_UNPACED=1 in the environment the
// protocol's pauses are not slept out (1 ms at most), for tests against
// dlu310r-radiosim --fast; a real radio needs the pauses. Time-outs still
// run on the monotonic tick.

#include "link/serial_device.h"

namespace dlu {

class SystemClock : public LinkClock {
  public:
    SystemClock();
    uint64_t tickMs() override;
    void sleepMs(uint32_t ms) override;
    int minutePlusSecond() override;

  private:
    bool unpaced_ = false;
};

}  // namespace dlu
