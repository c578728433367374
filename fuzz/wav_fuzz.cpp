// Fuzzes the WAV parser from memory: any bytes must give a clean voice or a clean refusal, and
// a loaded sound must stay inside the file and play through the mixer without a stray read.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/voices.h"
#include "audio/wav_loader.h"
#include "tests/backends/fake_wave_out.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReleaseVoices();
    const int index = ParseWav(data, size);
    MixerState& m = Mixer();
    if (index < 0) {
        if (index < kWavNoMemory || m.voiceCount.load() != 0) {
            std::abort();
        }
        return 0;
    }
    const Voice& voice = m.voiceTable[index];
    if (index != 0 || m.voiceCount.load() != 1 || voice.sampleCount <= 16 ||
        static_cast<size_t>(voice.sampleCount) * 2 > size) {
        std::abort();
    }
    // A few passes with the source ahead and then behind, so both ears' leads and the
    // smoothing read the sound; the samples' last values pick the rate.
    FakeWaveOutEnable();
    Vec3 eye = {0.0f, 1.0f, 0.0f};
    const Vec3 lookAt = {0.0f, 1.0f, 1.0f};
    const Vec3 source = {3.0f, 1.0f, 4.0f};
    if (AudioOpen(&eye, &lookAt, 300.0f)) {
        const int16_t last = voice.sampleData[voice.sampleCount - 1];
        PlaySound(SourceAt(source), 0, static_cast<float>(last) / 4096.0f);
        for (int pass = 0; pass < 4; ++pass) {
            eye.z = pass % 2 == 0 ? 0.0f : 8.0f;
            AudioPublishPositions();
            FakeWaveOutPlayBlock();
        }
        AudioClose();
    }
    FakeWaveOutDisable();
    ReleaseVoices();
    return 0;
}
