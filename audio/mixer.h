// The sound-effect mixer: up to 16 positional mono voices mixed onto the wave output.
#pragma once

#include "common/vec3.h"

// Opens the wave output with eye and lookAt as the listener; true when the mixer is active.
bool AudioOpen(const Vec3* eye, const Vec3* lookAt, float range);
void AudioClose();
