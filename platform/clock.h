// The millisecond clock: the system's monotonic clock (time since boot) in milliseconds, as an
// unsigned 32-bit count that wraps after 2^32 ms (49.7 days); differences of two readings stay
// right across the wrap.
#pragma once

#include <cstdint>

uint32_t ClockMilliseconds();

// The system's own reading, whatever source ClockMilliseconds has: what a source that passes the
// real time on (a match being recorded) or paces itself by it (a match played back) reads.
uint32_t SystemClockMilliseconds();

// Replaces the clock (nullptr restores the real one); returns the previous source. Tests set
// their own time with it, and a played-back match hands out the recorded readings.
using ClockSource = uint32_t (*)();
ClockSource SetClockSource(ClockSource source);
