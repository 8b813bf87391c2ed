// How long the Alert Test takes from a click on Play to the first sound at
// the output: the dialog plays pattern 1 (2100 Hz tones) into a null sink of
// a PulseAudio server of the benchmark's own, and a recorder on the sink's
// monitor reports when the first sample clearly off silence arrives. The
// figure includes the recorder's own latency (10 ms asked), so it is an
// upper bound of what the technician waits.
//
// PlayAfterOpening is the dialog as the technician uses it: opened, a
// moment to choose the pattern, then Play. PlayOnAColdOutput plays on an
// output that was never readied, as Play did before the dialog readied its
// output when it opened.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../tests/sound/sound_server.h"
#include "audio/alert_wave.h"
#include "i18n/text_table.h"
#include "model/alert_tones.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/signaling/qt/alert_sound.h"
#include "views/signaling/qt/alert_test_dialog.h"
#include "test_paths.h"

namespace {

using namespace dlu;

test::NullSinkServer* server = nullptr;

// The recorder's samples, read as they arrive.
class Recorder {
  public:
    Recorder() : parec_(server->recorderCommand(10), {}, {}, true) {}
    bool started() const { return parec_.started(); }
    // Reads what arrived; true once a sample clearly off silence was among it.
    bool heardSound() {
        uint8_t buffer[4096];
        bool heard = false;
        for (;;) {
            const ssize_t n = read(parec_.outputFd(), buffer, sizeof buffer);
            if (n <= 0) break;
            received_ += n;
            heard = heard || std::any_of(buffer, buffer + n, [](uint8_t s) { return std::abs(s - 128) > 6; });
        }
        return heard;
    }
    long received() const { return received_; }

  private:
    test::Child parec_;
    long received_ = 0;
};

// Runs the event loop (the output works through it) until `done` or `ms` passed.
template <typename Done>
bool pumpUntil(Done done, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (done()) return true;
        QThread::usleep(200);
    }
    return false;
}

struct Latencies {
    std::vector<double> ms;
    void report(benchmark::State& state, const char* what) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        state.counters["median_ms"] = median;
        state.counters["max_ms"] = sorted.back();
        std::printf("%s: Play to first sound: median %.0f ms, max %.0f ms over %zu plays\n", what, median,
                    sorted.back(), sorted.size());
    }
};

CRadioData& patternImage() {
    static CRadioData data;
    static const bool made = data.newImage(modelEntry(0).identity(0), 1, false);
    (void)made;
    return data;
}

bool ready(benchmark::State& state, Recorder& recorder, AlertSoundOutput& output) {
    if (!recorder.started() || !output.deviceExists()) {
        state.SkipWithError("no sound output or recorder");
        return false;
    }
    if (!pumpUntil([&] { recorder.heardSound(); return recorder.received() > 0; }, 8000)) {
        state.SkipWithError("the recorder delivers nothing");
        return false;
    }
    return true;
}

void BM_PlayAfterOpening(benchmark::State& state) {
    Recorder recorder;
    std::unique_ptr<AlertSoundOutput> output = makeDesktopSoundOutput();
    if (!ready(state, recorder, *output)) return;
    Latencies latencies;
    for (auto _ : state) {
        CAlertTestDialog dialog(patternImage(), 0, *output);
        dialog.show();
        pumpUntil([&] { recorder.heardSound(); return false; }, 400);
        QElapsedTimer t;
        t.start();
        dialog.playButton()->click();
        const bool heard = pumpUntil([&] { return recorder.heardSound(); }, 4000);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        if (heard) latencies.ms.push_back(ms);
        dialog.stopPlayback();
        dialog.close();
        pumpUntil([&] { recorder.heardSound(); return false; }, 700);
    }
    latencies.report(state, "after opening the dialog");
}
BENCHMARK(BM_PlayAfterOpening)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PlayOnAColdOutput(benchmark::State& state) {
    Recorder recorder;
    Latencies latencies;
    const std::vector<uint8_t> wave = alertPatternWave(readAlertPattern(patternImage().bytes(), 0));
    for (auto _ : state) {
        std::unique_ptr<AlertSoundOutput> output = makeDesktopSoundOutput();
        if (!ready(state, recorder, *output)) return;
        QElapsedTimer t;
        t.start();
        output->play(wave);
        const bool heard = pumpUntil([&] { return recorder.heardSound(); }, 4000);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        if (heard) latencies.ms.push_back(ms);
        output->stop();
        output.reset();
        pumpUntil([&] { recorder.heardSound(); return false; }, 700);
    }
    latencies.report(state, "on a cold output");
}
BENCHMARK(BM_PlayOnAColdOutput)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    test::NullSinkServer sound;
    if (!sound.running()) {
        std::fprintf(stderr, "alert latency not measured: %s\n", sound.whyNot().c_str());
        return 0;
    }
    server = &sound;
    QApplication app(argc, argv);
    CTextTable texts;
    texts.setProgramDirectory(dlu::test::binDir());
    if (texts.switchLanguage("English") != kTextsLoaded) {
        std::fprintf(stderr, "the English language file is missing from %s\n", dlu::test::binDir().c_str());
        return 1;
    }
    texts.installAsProgramTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
