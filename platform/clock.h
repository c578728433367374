// The millisecond clock: an unsigned 32-bit count since start-up that only grows until it wraps.
#pragma once

#include <cstdint>

uint32_t ClockMilliseconds();

// Test hook: replaces the clock (nullptr restores the real one); returns the previous source.
using ClockSource = uint32_t (*)();
ClockSource SetClockSource(ClockSource source);
