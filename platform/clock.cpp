#include "platform/clock.h"

#include "platform/backend_slot.h"
#include "platform/clock_backend.h"

#include <chrono>

namespace {

// The steady clock counts from boot on Linux, so the reading differs from run to run (the
// random seed is taken from it) and never jumps with the wall clock.
uint32_t SystemMilliseconds() {
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

const ClockBackend kSystemClock{SystemMilliseconds};
BackendSlot<ClockBackend> g_backend{kSystemClock};

} // namespace

uint32_t ClockMilliseconds() {
    return g_backend.Current().milliseconds();
}

uint32_t SystemClockMilliseconds() {
    return SystemMilliseconds();
}

const ClockBackend* SetClockBackend(const ClockBackend* backend) {
    return g_backend.Set(backend);
}
