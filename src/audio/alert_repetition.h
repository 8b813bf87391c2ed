#pragma once
// The repeat timer of the Alert Test: the pattern plays, the timer waits for
// its steps, the pause and 15 ms more, then the next repetition starts. A
// repeat count R of 0 plays until Stop; R >= 1 plays R times with the pause
// between repetitions and none after the last.

#include <optional>

#include "model/alert_tones.h"

namespace dlu {

class AlertRepetition {
  public:
    explicit AlertRepetition(const AlertPattern& pattern)
        : lengthMs_(pattern.lengthMs()), pauseMs_(pattern.pause * 1000), repeat_(pattern.repeat) {}

    // Play: the first repetition; the timer's interval in ms.
    int start() {
        counter_ = 1;
        return interval();
    }
    // The timer expired: the interval of the next repetition, or nullopt
    // when the last one has played.
    std::optional<int> next() {
        if (last()) return std::nullopt;
        ++counter_;
        return interval();
    }
    int counter() const { return counter_; }
    bool last() const { return repeat_ != 0 && counter_ >= repeat_; }
    int interval() const { return lengthMs_ + (last() ? 0 : pauseMs_) + 15; }

  private:
    int lengthMs_;
    int pauseMs_;
    int repeat_;
    int counter_ = 0;
};

}  // namespace dlu
