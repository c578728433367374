// One full mixing pass with all 16 voices playing, on the test wave output so that only the
// mixer's own work is timed.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/voices.h"
#include "audio/wav_loader.h"
#include "common/byte_io.h"
#include "tests/backends/fake_wave_out.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> NoiseWav(int samples, uint32_t seed) {
    std::vector<uint8_t> b = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                              't',  ' ',  16,  0,   0, 0, 1,  0, 1,   0,   0x11, 0x2B, 0,   0,
                              0x22, 0x56, 0,   0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
    AppendLe32(b, static_cast<uint32_t>(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // About a quarter of full scale.
        AppendLe16(b, static_cast<uint16_t>((seed >> 16) / 4));
    }
    return b;
}

void BM_MixPass16Voices(benchmark::State& state) {
    FakeWaveOutEnable();
    ReleaseVoices();
    const Vec3 eye = {0.0f, 1.0f, 2.0f};
    const Vec3 lookAt = {0.0f, 1.0f, 1.0f};
    if (!AudioOpen(&eye, &lookAt, 300.0f)) {
        state.SkipWithError("the mixer did not open");
        FakeWaveOutDisable();
        return;
    }
    // Sources all round the listener, half of them behind it so the smoothing runs too.
    Vec3 sources[kMaxVoices];
    for (int i = 0; i < kMaxVoices; ++i) {
        const std::vector<uint8_t> wav = NoiseWav(22050, static_cast<uint32_t>(i) + 1);
        if (ParseWav(wav.data(), wav.size()) != i) {
            state.SkipWithError("a sound did not load");
            break;
        }
        sources[i] = {static_cast<float>(i % 4) * 5.0f - 7.5f, 1.0f,
                      static_cast<float>(i / 4) * 6.0f - 9.0f};
        PlaySound(SourceAt(sources[i]), i, 0.8f + 0.03f * static_cast<float>(i));
        // The game never loops a voice; here it keeps all 16 sounding for every pass.
        Mixer().voiceTable[i].looping = true;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FakeWaveOutPlayBlock());
    }
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kMixFrames, benchmark::Counter::kIsRate);
    AudioClose();
    FakeWaveOutDisable();
}
BENCHMARK(BM_MixPass16Voices)->Unit(benchmark::kMicrosecond);

} // namespace
