/*
 * Keeps a pointer to the wave output opened last and lets a test finish that output's blocks one
 * at a time, since nothing in this backend moves playback on by itself.
 */
#include "tests/backends/fake_wave_out.h"

#include "platform/wave_out_backend.h"

namespace {

bool g_failOpen = false;
WaveOut* g_current = nullptr;

bool OpenManual(WaveOut* out) {
    if (g_failOpen) {
        return false;
    }
    g_current = out;
    return true;
}

// Nothing is held back: a manual output plays only what FakeWaveOutPlayBlock hands back.
void ResetManual(WaveOut*) {}

void CloseManual(WaveOut* out) {
    // When output A opens, then B, closing A must leave the pointer on B.
    if (g_current == out) {
        g_current = nullptr;
    }
}

const WaveOutBackend kManual{OpenManual, ResetManual, CloseManual};

} // namespace

void FakeWaveOutEnable(bool failOpen) {
    g_failOpen = failOpen;
    SetWaveOutBackend(&kManual);
}

void FakeWaveOutDisable() {
    SetWaveOutBackend(nullptr);
}

WaveOut* FakeWaveOut() {
    return g_current;
}

WaveBlock* FakeWaveOutPlayBlock() {
    return WaveOutFinishFront(g_current);
}

size_t FakeWaveOutQueued() {
    return WaveOutQueuedCount(g_current);
}
