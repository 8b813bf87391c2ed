// Moves a whole image through the link against the simulated radio running
// at real line speed, and compares the time with the least the line allows:
// the bytes at 19200 baud with 11 bits each (start, 8 data, 2 stop) plus the
// pauses the protocol prescribes.
//
// Read: per 64-byte block, the 4-byte request and the 68-byte reply fall
// inside the prescribed 50 ms pause (41.3 ms of line time), the ACK and the
// radio's answer inside the 10 ms pause: the floor is 60 ms per block.
// Write: 484 frames of 20 bytes (four reserved regions are skipped), each
// answered by one ACK byte, with no prescribed pause.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../tests/link/sim_process.h"
#include "link/radio_link.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"

namespace {

using namespace dlu;

constexpr double kBaud = 19200;
constexpr double kBitsPerByte = 11;
double lineMs(double bytes) {
    return bytes * kBitsPerByte * 1000 / kBaud;
}

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool skipped(uint16_t a) {
    return a < 0x0030 || (a >= 0x1D80 && a <= 0x1DCF) || (a >= 0x1E00 && a <= 0x1F1F) ||
           (a >= 0x1F90 && a <= 0x1FAF);
}

struct Figures {
    double wall = 0, cpu = 0, floor = 0;
};

void report(benchmark::State& state, const char* what, const Figures& f) {
    state.counters["wall_ms"] = f.wall;
    state.counters["cpu_ms"] = f.cpu;
    state.counters["floor_ms"] = f.floor;
    state.counters["wall_over_floor_pct"] = 100 * (f.wall / f.floor - 1);
    state.counters["cpu_of_wall_pct"] = 100 * f.cpu / f.wall;
    std::printf(
        "%s: wall %.0f ms, CPU %.0f ms (%.2f%% of wall), floor %.0f ms, wall %.1f%% above floor\n",
        what, f.wall, f.cpu, 100 * f.cpu / f.wall, f.floor, 100 * (f.wall / f.floor - 1));
}

void BM_ImageReadAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        test::SimProcess sim({});  // no --fast: the radio keeps line time
        QtSerialPort device;
        SystemClock clock;
        CRadioLink link(device, clock);
        LinkSession session(link);
        link.setPortName(sim.path());
        if (const char* trace = std::getenv("DLU_SERIAL_TRACE")) link.setTraceFile(trace);
        IdentAnswer answer{};
        if (!sim.running() || !link.openPort() || !link.enterProgramMode() ||
            !link.identify(answer)) {
            state.SkipWithError("no radio");
            return;
        }
        std::vector<uint8_t> image(8192);

        Figures read;
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuMs();
        for (uint16_t a = 0; a < 8192; a += 64) {
            if (!link.readImageBlock(a, std::span<uint8_t, 64>(image.data() + a, 64))) {
                state.SkipWithError("image read failed");
                return;
            }
        }
        read.cpu = cpuMs() - c0;
        read.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        read.floor = 128 * 60.0;

        Figures write;
        int frames = 0;
        t0 = std::chrono::steady_clock::now();
        c0 = cpuMs();
        for (uint16_t a = 0; a < 8192; a += 16) {
            if (skipped(a)) continue;
            ++frames;
            if (!link.writeMemory(a, 16, image.data() + a, 16)) {
                state.SkipWithError("image write failed");
                return;
            }
        }
        write.cpu = cpuMs() - c0;
        write.wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        write.floor = frames * lineMs(20 + 1);

        report(state, "image read (128 blocks)", read);
        std::printf(
            "  floor: 128 blocks x (50 ms + 10 ms pauses; %.1f ms of line time hidden in them)\n",
            lineMs(4 + 68));
        report(state, "image write", write);
        std::printf("  floor: %d frames x 21 bytes x 11 bits / 19200 baud = %d x %.3f ms\n", frames,
                    frames, lineMs(21));
    }
}
BENCHMARK(BM_ImageReadAndWrite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
