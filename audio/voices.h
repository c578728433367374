// Starting a loaded sound at a world position that the voice follows while it plays.
#pragma once

#include "common/vec3.h"

// Starts voice index sounding from *position; a playing voice or a negative index is ignored.
void PlaySound(const Vec3* position, int index, float baseRate);

// Test hook: sees every PlaySound call as it was made, before anything is checked; nullptr
// removes it. Main thread only, like PlaySound.
using PlaySoundRecorder = void (*)(const Vec3* position, int index, float baseRate);
void SetPlaySoundRecorder(PlaySoundRecorder recorder);
