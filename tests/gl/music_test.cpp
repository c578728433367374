// The game's tune on the real FluidSynth output: it opens, loads, is heard while it plays, and
// closes with nothing left sounding or running.
#include "audio/midi_event.h"
#include "audio/midi_loader.h"
#include "audio/sequencer.h"
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

std::atomic<float> g_peak{0.0f};
std::atomic<int> g_buffers{0};

void Listen(void*, const float* mixed, int frames) {
    float peak = g_peak.load(std::memory_order_relaxed);
    for (int i = 0; i < frames * kAudioDeviceChannels; ++i) {
        peak = std::fmax(peak, std::fabs(mixed[i]));
    }
    g_peak.store(peak, std::memory_order_relaxed);
    g_buffers.fetch_add(1, std::memory_order_relaxed);
}

TEST(MusicTest, TheTunePlaysOnTheSynthAndClosesCleanly) {
    ASSERT_TRUE(MusicOpen()) << "FluidSynth with a General MIDI SoundFont on the audio device";
    ASSERT_TRUE(MusicIsOpen());
    MusicStop();
    ASSERT_EQ(LoadMusic(SequencerMusic()), 1);
    EXPECT_EQ(SequencerMusic().musicStep, 10);
    EXPECT_GT(SequencerMusic().eventCount, 0);

    SetAudioDeviceTap(Listen, nullptr);
    MusicPlay();
    // The tune starts on its first bar; a slow machine may take longer to get it to the device.
    for (int waited = 0; g_peak.load() <= 0.01f && waited < 3000; waited += 10) {
        SleepMilliseconds(10);
    }
    MusicClose();
    SetAudioDeviceTap(nullptr, nullptr);

    EXPECT_FALSE(MusicIsOpen());
    EXPECT_EQ(SequencerMusic().eventCount, 0) << "closing drops the loaded music";
    ASSERT_GT(g_buffers.load(), 0) << "the audio device never ran";
    EXPECT_GT(g_peak.load(), 0.01f) << "three seconds of the tune were silent";

    // Open again after a close: the device and the timer period were given back whole.
    ASSERT_TRUE(MusicOpen());
    MusicClose();
}

} // namespace
