// Moves a whole image through the link against the simulated radio running
// at real line speed, and compares the time with the least the line allows:
// the bytes at 19200 baud with 11 bits each (start, 8 data, 2 stop) plus the
// pauses the protocol prescribes.
//
// Read, per 64-byte block: the 4-byte request, then a 50 ms pause in which
// the request and the 68-byte reply cross the line (72 bytes, 41.25 ms);
// then the ACK, a 10 ms pause, and the radio's one-byte answer (2 bytes,
// 1.15 ms). Each pause is longer than the line time it covers, so the
// floor is 128 x 60 ms.
// Write: 484 frames of 20 bytes (four reserved regions are skipped), each
// answered by one ACK byte, with no pause between frames: 21 bytes of line
// time per frame.
//
// Only the block loops are timed; mode entry, identification and the end
// command come before and after. The simulator's own CPU time is printed
// too: it sleeps until each byte is due, so it stays far below the wall time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <algorithm>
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
        read.floor = 128 * (std::max(50.0, lineMs(4 + 68)) + std::max(10.0, lineMs(1 + 1)));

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
            "  floor: 128 blocks x (50 ms pause over %.2f ms of line time + 10 ms pause over %.2f "
            "ms)\n",
            lineMs(4 + 68), lineMs(1 + 1));
        report(state, "image write", write);
        std::printf("  floor: %d frames x 21 bytes x 11 bits / 19200 baud = %d x %.3f ms\n", frames,
                    frames, lineMs(21));
    }
    // The simulator has exited when its process object went out of scope.
    rusage sim{};
    getrusage(RUSAGE_CHILDREN, &sim);
    const double simCpu = (sim.ru_utime.tv_sec + sim.ru_stime.tv_sec) * 1e3 +
                          (sim.ru_utime.tv_usec + sim.ru_stime.tv_usec) / 1e3;
    state.counters["sim_cpu_ms"] = simCpu;
    std::printf("simulator CPU over the whole run: %.0f ms\n", simCpu);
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
