// Places a playing voice in space once per pass: Doppler rate, ear gains, ear lead and the
// dulling of sources behind the listener.
#pragma once

#include "audio/voice.h"
#include "common/vec3.h"

// source is where the voice sounds from; eye and lookAt are the listener's position and a point
// it faces. A source at hearingRange or farther (or any source when the range is not above 0)
// is silent but keeps advancing.
void Spatialize(Voice& voice, const Vec3& source, const Vec3& eye, const Vec3& lookAt,
                float hearingRange);
