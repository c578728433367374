// The effect mixer on SDL's real audio path with the dummy driver: the game's four effects load,
// a started one is heard at the device, and closing while it plays is clean.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/voices.h"
#include "audio/wav_loader.h"
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<float> g_peak{0.0f};
std::atomic<int> g_buffers{0};

void Listen(void*, const float* mixed, int frames) {
    float peak = g_peak.load();
    for (int i = 0; i < frames * kAudioDeviceChannels; ++i) {
        peak = std::fmax(peak, std::fabs(mixed[i]));
    }
    g_peak = peak;
    ++g_buffers;
}

// Waits until the device has mixed n more buffers; false after 3 s.
bool WaitBuffers(int n) {
    const int target = g_buffers + n;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (g_buffers < target) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class MixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ReleaseVoices();
        ASSERT_TRUE(AudioOpen(&eye_, &lookAt_, 300.0f));
        SetAudioDeviceTap(Listen, nullptr);
    }
    void TearDown() override {
        AudioClose();
        SetAudioDeviceTap(nullptr, nullptr);
        ReleaseVoices();
    }
    Vec3 eye_ = {0.0f, 1.0f, 2.0f};
    Vec3 lookAt_ = {0.0f, 1.0f, 1.0f};
    Vec3 ball_ = {0.0f, 1.0f, 0.0f}; // 2 units ahead
};

TEST_F(MixerDeviceTest, AStartedEffectIsHeardAtTheDevice) {
    const char* names[] = {"crash.wav", "shoot.wav", "score.wav", "bounce.wav"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(LoadSound(names[i]), i) << names[i];
    }
    ASSERT_TRUE(WaitBuffers(20)) << "the device keeps mixing";
    EXPECT_EQ(g_peak.load(), 0.0f) << "silence before any voice starts";

    PlaySound(SourceAt(ball_), 2, 1.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (g_peak < 0.05f && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(g_peak.load(), 0.05f) << "score.wav reached the device";

    // Closed while the effect is still sounding: the passes stop and everything is released.
    AudioClose();
    EXPECT_FALSE(Mixer().mixerActive);
    EXPECT_EQ(Mixer().voiceCount.load(), 0);
    EXPECT_EQ(Mixer().mixRing, nullptr);
}

TEST_F(MixerDeviceTest, OpenAndCloseAgainWhileVoicesPlay) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(LoadSound("crash.wav"), 0);
        ASSERT_EQ(LoadSound("bounce.wav"), 1);
        PlaySound(SourceAt(ball_), 0, 1.0f);
        PlaySound(SourceAt(ball_), 1, 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round));
        ASSERT_TRUE(AudioOpen(&eye_, &lookAt_, 300.0f)) << "reopening closes first";
        EXPECT_EQ(Mixer().voiceCount.load(), 0);
    }
}

} // namespace
