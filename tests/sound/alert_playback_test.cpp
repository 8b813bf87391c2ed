// Real playback of an alert pattern through the desktop's sound output: a
// PulseAudio server of the test's own with a null sink, the pattern played
// through Qt Multimedia, the sink's monitor recorded with parec. The
// recording must hold the pattern's tone for the pattern's length. Where no
// server can be started the test is skipped and says why, except on CI
// (CI=true), which installs the server: there it fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "audio/alert_wave.h"
#include "model/alert_tones.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "sound/sound_server.h"
#include "views/signaling/qt/alert_sound.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::NullSinkServer;

// Skipped with the reason; a failure on CI, where the sound server is
// installed and must start.
#define SKIP_UNLESS_ON_CI(why)                                                \
    do {                                                                      \
        const char* ci = std::getenv("CI");                                   \
        if (ci && std::string(ci) == "true") FAIL() << "on CI: " << why;      \
        GTEST_SKIP() << why;                                                  \
    } while (false)

// Runs the event loop for `ms` (the sound output works through it).
void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The strength of `hz` in the samples (Goertzel).
double power(const std::vector<double>& s, double hz, double rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (double x : s) {
        const double n = x + c * a - b;
        b = a;
        a = n;
    }
    return a * a + b * b - c * a * b;
}

TEST(AlertPlayback, PatternOneSoundsAt2100HzForHalfASecond) {
    NullSinkServer server;
    if (!server.running()) SKIP_UNLESS_ON_CI(server.whyNot() << "; playback not checked");
    const fs::path dir = server.dir();

    std::unique_ptr<AlertSoundOutput> output = makeDesktopSoundOutput();
    if (!output->deviceExists()) {
        SKIP_UNLESS_ON_CI("the PulseAudio server started but offers Qt no output device");
    }
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(0), 1, false));
    const std::vector<uint8_t> wave = alertPatternWave(readAlertPattern(data.bytes(), 0));
    ASSERT_EQ(wave.size(), 11069u);

    const std::string recording = (dir / "monitor.raw").string();
    {
        Child parec(server.recorderCommand(20), recording, (dir / "parec.log").string());
        ASSERT_TRUE(parec.started());
        // Play once the recorder's samples arrive.
        for (int waited = 0; waited < 8000 && (!fs::exists(recording) || fs::file_size(recording) == 0);
             waited += 50)
            runFor(50);
        if (fs::file_size(recording) == 0) {
            parec.end(SIGINT);
            SKIP_UNLESS_ON_CI("the sound server's monitor delivered nothing to record; playback not checked");
        }
        output->play(wave);
        runFor(1400);
        output->stop();
        runFor(100);
        parec.end(SIGINT);
    }
    server.end();

    std::ifstream in(recording, std::ios::binary);
    const std::vector<uint8_t> raw{std::istreambuf_iterator<char>(in), {}};
    std::ifstream logFile(dir / "parec.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    ASSERT_GT(raw.size(), 22050u) << "the recorder caught less than a second: " << log;

    // The sounding part: from the first to the last sample clearly off 128.
    size_t first = raw.size(), last = 0;
    for (size_t i = 0; i < raw.size(); ++i)
        if (std::abs(int(raw[i]) - 128) > 6) {
            first = std::min(first, i);
            last = i;
        }
    ASSERT_LT(first, last) << "the recording is silent";
    const double seconds = double(last - first + 1) / 22050;
    // Three tones of 100 ms with gaps of 100 ms: 0.5 s, less each tone's ramp and trimmed tail.
    EXPECT_NEAR(seconds, 0.49, 0.03);

    std::vector<double> tone(raw.begin() + first, raw.begin() + first + 2000);
    for (double& x : tone) x -= 128;
    double best = 0, bestHz = 0;
    for (double hz = 300; hz <= 3000; hz += 10)
        if (const double p = power(tone, hz, 22050); p > best) best = p, bestHz = hz;
    EXPECT_NEAR(bestHz, 2100, 20);
}

}  // namespace
}  // namespace dlu
