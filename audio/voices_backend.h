// What PlaySound starts: a voice of the mixer, unless a test puts a backend of its own in (the
// match tests record which sound is played at which object).
#pragma once

#include "audio/sound_source.h"

struct VoicesBackend {
    // Every PlaySound call as it was made, before anything is checked. Main thread only.
    void (*play)(SoundSource source, int index, float baseRate);
};

// nullptr restores the mixer's voices. Returns the backend it replaces, nullptr for the mixer.
const VoicesBackend* SetVoicesBackend(const VoicesBackend* backend);
