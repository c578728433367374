// What the millisecond clock reads: the system's monotonic clock, unless a test puts a
// backend of its own in.
#pragma once

#include <cstdint>

struct ClockBackend {
    uint32_t (*milliseconds)();
};

// nullptr restores the system's clock. Returns the backend it replaces, nullptr for the
// system's.
const ClockBackend* SetClockBackend(const ClockBackend* backend);
