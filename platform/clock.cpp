#include "platform/clock.h"

#include <chrono>

namespace {

ClockSource g_clockSource = nullptr;

// The steady clock counts from boot on Linux, so the reading differs from run to run (the
// random seed is taken from it) and never jumps with the wall clock.
uint32_t SystemMilliseconds() {
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

} // namespace

uint32_t ClockMilliseconds() {
    return g_clockSource != nullptr ? g_clockSource() : SystemMilliseconds();
}

uint32_t SystemClockMilliseconds() {
    return SystemMilliseconds();
}

ClockSource SetClockSource(ClockSource source) {
    ClockSource previous = g_clockSource;
    g_clockSource = source;
    return previous;
}
