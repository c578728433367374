// Starting a loaded sound at a world position that the voice follows while it plays.
#pragma once

#include "audio/sound_source.h"

// Starts voice index sounding from the source; a playing voice, a source of nullptr or a
// negative index is ignored.
void PlaySound(SoundSource source, int index, float baseRate);

// Test hook: sees every PlaySound call as it was made, before anything is checked; nullptr
// removes it. Main thread only, like PlaySound.
using PlaySoundRecorder = void (*)(SoundSource source, int index, float baseRate);
void SetPlaySoundRecorder(PlaySoundRecorder recorder);
