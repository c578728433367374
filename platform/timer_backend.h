// What starts and stops the timers: threads on the steady clock, unless a test puts a backend
// of its own in (the sequencer's tests fire its tick themselves).
#pragma once

#include "platform/timer.h"

struct TimerBackend {
    // As TimerSetEvent and TimerKillEvent.
    uint32_t (*setEvent)(uint32_t delayMs, uint32_t resolutionMs, TimerCallback callback,
                         void* user, bool periodic);
    uint32_t (*killEvent)(uint32_t timerId);
};

// nullptr restores the threads. Returns the backend it replaces, nullptr for the threads. A
// timer is killed through the backend in force at the kill, so swap only while none runs.
const TimerBackend* SetTimerBackend(const TimerBackend* backend);
