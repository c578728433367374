// The effect mixer on SDL's real audio path with the dummy driver: the game's four effects load,
// a started one is heard at the device, and closing while it plays is clean; sources that add
// up past full scale are clipped at the device.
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

// Three quarters of full scale, positive on the left, negative on the right.
void AddLoud(void*, float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += 0.75f;
        out[2 * i + 1] -= 0.75f;
    }
}

struct Heard {
    std::atomic<int> buffers{0};
    std::atomic<float> leftLowest{2.0f};
    std::atomic<float> leftHighest{-2.0f};
    std::atomic<float> rightLowest{2.0f};
    std::atomic<float> rightHighest{-2.0f};
};

void HearExtremes(void* user, const float* mixed, int frames) {
    auto& heard = *static_cast<Heard*>(user);
    for (int i = 0; i < frames; ++i) {
        heard.leftLowest = std::fmin(heard.leftLowest.load(), mixed[2 * i]);
        heard.leftHighest = std::fmax(heard.leftHighest.load(), mixed[2 * i]);
        heard.rightLowest = std::fmin(heard.rightLowest.load(), mixed[2 * i + 1]);
        heard.rightHighest = std::fmax(heard.rightHighest.load(), mixed[2 * i + 1]);
    }
    ++heard.buffers;
}

TEST(AudioDeviceTest, SourcesAddingUpPastFullScaleAreClippedToIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static Heard heard;
    SetAudioDeviceTap(HearExtremes, &heard);
    const int first = AudioDeviceAddSource(AddLoud, nullptr, kAudioSourceEffects);
    const int second = AudioDeviceAddSource(AddLoud, nullptr, kAudioSourceEffects);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // Past the buffers that may have been mixed between the two registrations.
    AudioDeviceLock();
    const int from = heard.buffers;
    heard.leftLowest = 2.0f;
    heard.leftHighest = -2.0f;
    heard.rightLowest = 2.0f;
    heard.rightHighest = -2.0f;
    AudioDeviceUnlock();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (heard.buffers < from + 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    AudioDeviceRemoveSource(second);
    AudioDeviceRemoveSource(first);
    SetAudioDeviceTap(nullptr, nullptr);
    ASSERT_GE(heard.buffers.load(), from + 5) << "the device kept mixing";
    // 1.5 of full scale each way: every sample is full scale, none beyond it or turned over.
    EXPECT_EQ(heard.leftLowest.load(), 1.0f);
    EXPECT_EQ(heard.leftHighest.load(), 1.0f);
    EXPECT_EQ(heard.rightLowest.load(), -1.0f);
    EXPECT_EQ(heard.rightHighest.load(), -1.0f);
}

} // namespace
