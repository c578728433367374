// The millisecond clock: the system's monotonic clock (time since boot) in milliseconds, as an
// unsigned 32-bit count that wraps after 2^32 ms (49.7 days); differences of two readings stay
// right across the wrap.
#pragma once

#include <cstdint>

uint32_t ClockMilliseconds();
