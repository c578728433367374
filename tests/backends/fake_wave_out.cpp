#include "tests/backends/fake_wave_out.h"

#include "platform/wave_out_internal.h"

void FakeWaveOutEnable(bool failOpen) {
    SetWaveOutManual(true, failOpen);
}

void FakeWaveOutDisable() {
    SetWaveOutManual(false, false);
}

WaveOut* FakeWaveOut() {
    return CurrentManualWaveOut();
}

WaveBlock* FakeWaveOutPlayBlock() {
    return WaveOutPlayFront(CurrentManualWaveOut());
}

size_t FakeWaveOutQueued() {
    return WaveOutQueuedCount(CurrentManualWaveOut());
}
