#include "platform/clock.h"

#include <chrono>

namespace {

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
ClockSource g_clockSource = nullptr;

uint32_t SteadyMilliseconds() {
    auto elapsed = std::chrono::steady_clock::now() - g_start;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

} // namespace

uint32_t ClockMilliseconds() {
    return g_clockSource != nullptr ? g_clockSource() : SteadyMilliseconds();
}

ClockSource SetClockSource(ClockSource source) {
    ClockSource previous = g_clockSource;
    g_clockSource = source;
    return previous;
}
