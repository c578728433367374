// What the millisecond clock reads: the system's monotonic clock, unless a backend of its own
// is put in: a test's, or a played-back match's, which hands out the recorded readings.
#pragma once

#include <cstdint>

struct ClockBackend {
    uint32_t (*milliseconds)();
};

// nullptr restores the system's clock. Returns the backend it replaces, nullptr for the
// system's.
const ClockBackend* SetClockBackend(const ClockBackend* backend);

// The system's own reading, whatever backend is in: what a backend that passes the real time
// on (a match being recorded) or paces itself by it (a match played back) reads.
uint32_t SystemClockMilliseconds();
