// What a wave output plays its blocks on: the audio device, unless a test puts a backend of
// its own in (tests/backends/fake_wave_out). The queue, the block flags and the done callback
// stay the wave output's own whatever the backend.
#pragma once

#include "platform/wave_out.h"

#include <cstddef>

struct WaveOutBackend {
    // Takes on a new output; false refuses it as a missing device would, and WaveOutOpen then
    // answers kWaveOutErrorNoDevice.
    bool (*open)(WaveOut* out);
    // WaveOutReset has just emptied the queue, under the output's lock: whatever the backend
    // still holds of those blocks goes.
    void (*reset)(WaveOut* out);
    // The output closes; its queue is already empty.
    void (*close)(WaveOut* out);
};

// Outputs opened from now on play on backend (nullptr: the audio device again); outputs
// already open keep theirs. Returns the backend it replaces, nullptr for the device.
const WaveOutBackend* SetWaveOutBackend(const WaveOutBackend* backend);

// For a backend that plays blocks itself: hands back the front block as played, marked done
// and passed to the done callback on the calling thread. The block, or nullptr when none is
// queued.
WaveBlock* WaveOutFinishFront(WaveOut* out);

// Blocks waiting in the output, the one playing included.
size_t WaveOutQueuedCount(WaveOut* out);
