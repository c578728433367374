// Wave output's hooks for its manual test backend (tests/backends/fake_wave_out).
#pragma once

#include "platform/wave_out.h"

#include <cstddef>

// While set, WaveOutOpen opens manual outputs that never touch the audio device and play only
// when WaveOutPlayFront is called; with failOpen set, it fails as if there were no device.
void SetWaveOutManual(bool manual, bool failOpen);

// The most recent manual output still open, or nullptr.
WaveOut* CurrentManualWaveOut();

// Plays the front block of a manual output at once: it is marked done and handed to the done
// callback on the calling thread. Returns the block, or nullptr when none is queued.
WaveBlock* WaveOutPlayFront(WaveOut* out);

size_t WaveOutQueuedCount(WaveOut* out);
