// Starting a loaded sound at a world position that the voice follows while it plays.
#pragma once

#include "common/vec3.h"

// Starts voice index sounding from *position; a playing voice or a negative index is ignored.
void PlaySound(const Vec3* position, int index, float baseRate);
