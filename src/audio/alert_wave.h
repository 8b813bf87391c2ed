#pragma once
// The sound of an alert pattern as the PC plays it: 8-bit unsigned mono PCM
// at 22050 samples per second (silence 128), each tone step with its ramps
// and ending on a zero crossing, behind a 44-byte RIFF/WAVE header.

#include <cstdint>
#include <vector>

#include "model/alert_tones.h"

namespace dlu {

constexpr int kAlertSampleRate = 22050;
constexpr int kWaveHeaderSize = 44;
constexpr uint8_t kSilentSample = 128;

// Samples of a step of `ms` milliseconds.
int alertStepSamples(int ms);

// One tone of `hz` over `samples` samples: a sine with a rising and a falling
// ramp, trimmed to silence after its last zero crossing.
std::vector<uint8_t> synthesiseAlertTone(int hz, int samples);

// The PCM data of a pattern (no header): the steps in order, silent steps
// and steps whose stored frequency is no tone as 128. Empty when no step is
// used.
std::vector<uint8_t> alertPatternSamples(const AlertPattern& pattern);

// The whole in-memory WAVE image: header and samples. Empty when no step is
// used (nothing plays).
std::vector<uint8_t> alertPatternWave(const AlertPattern& pattern);

// The 44-byte header for `dataBytes` of PCM data.
std::vector<uint8_t> alertWaveHeader(uint32_t dataBytes);

}  // namespace dlu
