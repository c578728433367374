// Shared inside platform/ only: a wave output's queue, which wave_out.cpp keeps and the audio
// device's player (wave_out_device.cpp) plays from.
#pragma once

#include "platform/wave_out.h"
#include "platform/wave_out_backend.h"

#include <mutex>

struct WaveOut {
    WaveBlockDone done = nullptr;
    void* user = nullptr;
    const WaveOutBackend* backend = nullptr;
    void* player = nullptr; // the backend's own state

    // Guards the queue, and the player's state that goes with it. Lock order: the audio
    // device first, then this; the done callback runs with neither held by the output
    // itself, so it may write again.
    std::mutex mutex;
    WaveBlock* queue[kWaveOutMaxQueued] = {};
    int head = 0;
    int count = 0;
};

// The ring slot of the index-th queued block (0 is the front).
inline int WaveOutSlot(const WaveOut& out, int index) {
    return (out.head + index) % static_cast<int>(kWaveOutMaxQueued);
}

// Takes the front block off the queue and marks it done and no longer queued; the caller
// holds the mutex and hands the block to the done callback once it has let go of it.
WaveBlock* WaveOutPopFront(WaveOut& out);

// The audio device's player, the backend every output has unless a test chose another.
extern const WaveOutBackend kWaveOutDeviceBackend;
