#pragma once
// The desktop's sound output as the Alert Test uses it: whether a device
// exists, playing an in-memory WAVE image asynchronously, and stopping it at
// once. The desktop one plays through Qt Multimedia; tests give their own.

#include <cstdint>
#include <memory>
#include <vector>

namespace dlu {

class AlertSoundOutput {
  public:
    virtual ~AlertSoundOutput() = default;
    virtual bool deviceExists() = 0;
    // Readies the output while nothing plays (the dialog calls it when it
    // opens), so that a play sounds at once: the desktop one opens its
    // stream to the sound server, which also wakes a sink the server had
    // suspended for being idle.
    virtual void prepare() {}
    // Plays the image (header and 8-bit mono PCM) from its start; the output
    // keeps its own copy. A playback still running is cut off first.
    virtual void play(const std::vector<uint8_t>& wave) = 0;
    // Stops at once and drops what was not played yet.
    virtual void stop() = 0;
};

std::unique_ptr<AlertSoundOutput> makeDesktopSoundOutput();

}  // namespace dlu
