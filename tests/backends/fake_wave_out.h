// Test backend for wave output: outputs that never touch the audio device and play a block
// only when the test says so, on the test's own thread.
#pragma once

#include "platform/wave_out.h"

#include <cstddef>

// From now on WaveOutOpen opens manual outputs (or, with failOpen, fails as if there were no
// device). FakeWaveOutDisable returns to the real device for later opens.
void FakeWaveOutEnable(bool failOpen = false);
void FakeWaveOutDisable();

// The most recently opened manual output still open, or nullptr.
WaveOut* FakeWaveOut();

// Plays the front block of the current manual output: it is marked done and passed to the
// done callback before this returns. The block, or nullptr when nothing is queued.
WaveBlock* FakeWaveOutPlayBlock();

// Blocks waiting in the current manual output.
size_t FakeWaveOutQueued();
