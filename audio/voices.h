// Starting a loaded sound at a world position that the voice follows while it plays.
#pragma once

#include "audio/sound_source.h"

// Starts voice index sounding from the source; a playing voice, a source of nullptr or a
// negative index is ignored.
void PlaySound(SoundSource source, int index, float baseRate);
