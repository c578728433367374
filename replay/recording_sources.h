// While a match is recorded, the clock, the joystick and the game pad answer as they always do, and
// every answer given during start-up or a frame is noted in that frame's events: the readings the
// match took from outside, in the order it took them.
#pragma once

#include "replay/recording.h"

// Installs the noting clock, joystick and pad backends in front of whatever answered before.
void StartRecordingSources();
// Puts back what answered before.
void StopRecordingSources();

// Answers from now until StopNoting go into events (nothing is noted outside).
void StartNoting(FrameEvents& events);
void StopNoting();

// True when a frame took more readings than a recording holds (they were not all noted).
bool NotingOverflowed();
