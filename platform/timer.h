// Periodic and one-shot timers on their own threads, the timer-period claim and a sleep: the
// clock that drives the music sequencer.
#pragma once

#include <cstdint>

constexpr uint32_t kTimerNoError = 0;
// A period of 0, a release without a matching claim, or an id that names no live timer.
constexpr uint32_t kTimerErrorNoCanDo = 97;

// Claims and releases a timer resolution. Our timers always run on absolute steady-clock
// deadlines, so the claim only has to be balanced; 0 when it is.
uint32_t TimerBeginPeriod(uint32_t periodMs);
uint32_t TimerEndPeriod(uint32_t periodMs);

using TimerCallback = void (*)(uint32_t timerId, void* user);

// Starts a timer on a thread of its own: the first firing comes delayMs after the call, then
// (when periodic) every delayMs on a fixed grid, so late firings never accumulate into drift;
// a firing that falls more than a whole period behind is skipped rather than bunched up.
// resolutionMs is accepted for the caller's record and not otherwise used.
// Returns the timer's id, never 0; 0 when the timer cannot be created (no callback, a periodic
// delay of 0, no thread).
uint32_t TimerSetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerCallback callback, void* user,
                       bool periodic);

// Stops a timer. From another thread it waits for a firing in progress to end; from inside
// the timer's own callback it returns at once and the callback is not entered again once it
// returns. Either way the callback never runs after that. kTimerErrorNoCanDo for an id that
// names no live timer (a one-shot timer is gone once it has fired).
uint32_t TimerKillEvent(uint32_t timerId);

void SleepMilliseconds(uint32_t ms);
