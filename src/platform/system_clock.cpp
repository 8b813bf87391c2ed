/*
 * Implements the link clock on the steady clock, thread sleeps and local time; the environment
 * decides once, at construction, whether pauses are cut short.
 */
#include "platform/system_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <ctime>
#include <thread>

namespace dlu {

SystemClock::SystemClock() {
    const char* unpaced = std::getenv("DLU310R_LINK_UNPACED");
    unpaced_ = unpaced && std::string_view(unpaced) == "1";
}

uint64_t SystemClock::tickMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::sleepMs(uint32_t ms) {
    // Unpaced, every pause shrinks to at most 1 ms, and a zero pause does not sleep.
    if (unpaced_) ms = std::min(ms, 1u);
    if (ms) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int SystemClock::minutePlusSecond() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // At 12:34:56 this gives 34 + 56 = 90.
    return local.tm_min + local.tm_sec;
}

}  // namespace dlu
