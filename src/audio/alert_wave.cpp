#include "audio/alert_wave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dlu {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// Sets the tail after the tone's last zero crossing to silence, so the step
// ends without a click: from the last sample back over every sample on its
// side of 128, then from the first sample on the other side to the end.
void trimTail(std::vector<uint8_t>& s) {
    const int n = static_cast<int>(s.size());
    if (n < 2) return;
    const bool low = s[n - 1] <= kSilentSample;
    int j = n - 2;
    // A tone too short to cross stops at the first sample.
    while (j > 0 && (low ? s[j] < kSilentSample : s[j] >= kSilentSample)) --j;
    for (int k = j; k < n; ++k) s[k] = kSilentSample;
}

}  // namespace

int alertStepSamples(int ms) {
    return ms * kAlertSampleRate / 1000;
}

std::vector<uint8_t> synthesiseAlertTone(int hz, int samples) {
    std::vector<uint8_t> out;
    if (hz <= 0 || samples <= 0) return out;
    out.reserve(samples);
    const int n = samples;
    // The period is single precision, as the radio's tone tables are.
    const float period = static_cast<float>(kAlertSampleRate) / static_cast<float>(hz);
    const int ramp = n >= 150 ? 50 : n / 3;
    for (int i = 0; i < n; ++i) {
        const double s = std::sin((static_cast<double>(i) / period) * 6.283184);
        int amplitude = 50;
        if (n >= 150) {
            if (i < 50)
                amplitude = i;
            else if (i > n - 100)
                amplitude = (n - i) / 2;
        } else {
            if (i < ramp)
                amplitude = 50 - ramp + i;
            else if (i > n - ramp)
                amplitude = 50 - ramp + (n - i);
        }
        out.push_back(static_cast<uint8_t>(std::trunc(s * amplitude + 128.0)));
    }
    trimTail(out);
    return out;
}

std::vector<uint8_t> alertPatternSamples(const AlertPattern& pattern) {
    size_t total = 0;
    for (const AlertStep& step : pattern.steps) total += alertStepSamples(step.lengthMs());
    std::vector<uint8_t> out(total, kSilentSample);
    size_t at = 0;
    for (const AlertStep& step : pattern.steps) {
        const int n = alertStepSamples(step.lengthMs());
        if (step.sounds()) {
            const std::vector<uint8_t> tone = synthesiseAlertTone(step.frequencyHz(), n);
            std::copy(tone.begin(), tone.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        }
        at += n;
    }
    return out;
}

std::vector<uint8_t> alertWaveHeader(uint32_t dataBytes) {
    std::vector<uint8_t> h;
    h.reserve(kWaveHeaderSize);
    putTag(h, "RIFF");
    put32(h, 36 + dataBytes);
    putTag(h, "WAVE");
    putTag(h, "fmt ");
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, 1);  // mono
    put32(h, kAlertSampleRate);
    put32(h, kAlertSampleRate);  // bytes per second at one byte a sample
    put16(h, 1);                 // block alignment
    put16(h, 8);                 // bits per sample
    putTag(h, "data");
    put32(h, dataBytes);
    return h;
}

std::vector<uint8_t> alertPatternWave(const AlertPattern& pattern) {
    const std::vector<uint8_t> samples = alertPatternSamples(pattern);
    if (samples.empty()) return {};
    std::vector<uint8_t> wave = alertWaveHeader(static_cast<uint32_t>(samples.size()));
    wave.insert(wave.end(), samples.begin(), samples.end());
    return wave;
}

}  // namespace dlu
