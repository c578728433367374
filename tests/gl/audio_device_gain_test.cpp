// The player's volume on SDL's real audio path with the dummy driver: a source heard at the
// factor of its kind, bit for bit as it mixes at 1 and not at all at 0, a change gliding in
// across one device buffer without a step, and the other kinds left as they are.
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr float kEffectsLevel = 0.5f;
constexpr float kMusicLevel = 0.25f;

std::atomic<int> g_effectsMixes{0};

// A steady level in both channels: whatever the device makes of it is the factor at work.
void SteadyEffects(void*, float* out, int frames) {
    for (int i = 0; i < frames * kAudioDeviceChannels; ++i) {
        out[i] += kEffectsLevel;
    }
    ++g_effectsMixes;
}

// Music only in the left channel, effects in both: the right channel is the effects alone.
void SteadyMusic(void*, float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        out[i * kAudioDeviceChannels] += kMusicLevel;
    }
}

struct Heard {
    std::mutex mutex;
    std::vector<float> left, right;
    int buffers = 0;
};

void Listen(void* user, const float* mixed, int frames) {
    auto& heard = *static_cast<Heard*>(user);
    std::lock_guard<std::mutex> lock(heard.mutex);
    for (int i = 0; i < frames; ++i) {
        heard.left.push_back(mixed[i * kAudioDeviceChannels]);
        heard.right.push_back(mixed[i * kAudioDeviceChannels + 1]);
    }
    ++heard.buffers;
}

class AudioDeviceGainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        for (int kind = 0; kind < kAudioSourceKinds; ++kind) {
            SetAudioDeviceGain(static_cast<AudioSourceKind>(kind), 1.0f);
        }
        effects_ = AudioDeviceAddSource(SteadyEffects, nullptr, kAudioSourceEffects);
        ASSERT_NE(effects_, 0);
        music_ = AudioDeviceAddSource(SteadyMusic, nullptr, kAudioSourceMusic);
        ASSERT_NE(music_, 0);
        SetAudioDeviceTap(Listen, &heard_);
    }
    void TearDown() override {
        SetAudioDeviceTap(nullptr, nullptr);
        AudioDeviceRemoveSource(music_);
        AudioDeviceRemoveSource(effects_);
        for (int kind = 0; kind < kAudioSourceKinds; ++kind) {
            SetAudioDeviceGain(static_cast<AudioSourceKind>(kind), 1.0f);
        }
    }
    // Forgets what was heard, then waits until n whole buffers more are; false after 5 s.
    bool HearFresh(int n) {
        {
            std::lock_guard<std::mutex> lock(heard_.mutex);
            heard_.left.clear();
            heard_.right.clear();
            heard_.buffers = 0;
        }
        return HearMore(n);
    }
    // Waits until n whole buffers more than now are heard; false after 5 s.
    bool HearMore(int n) {
        {
            std::lock_guard<std::mutex> lock(heard_.mutex);
            n += heard_.buffers;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(heard_.mutex);
                if (heard_.buffers > n) {
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The right channel (effects alone) as heard since HearFresh.
    std::vector<float> Effects() {
        std::lock_guard<std::mutex> lock(heard_.mutex);
        return heard_.right;
    }
    std::vector<float> Left() {
        std::lock_guard<std::mutex> lock(heard_.mutex);
        return heard_.left;
    }
    int effects_ = 0;
    int music_ = 0;
    Heard heard_;
};

TEST_F(AudioDeviceGainTest, AtOneEverySourceIsHeardBitForBitAsItMixes) {
    ASSERT_TRUE(HearFresh(4));
    for (float sample : Effects()) {
        ASSERT_EQ(sample, kEffectsLevel);
    }
    for (float sample : Left()) {
        ASSERT_EQ(sample, kEffectsLevel + kMusicLevel);
    }
}

TEST_F(AudioDeviceGainTest, AChangeGlidesInWithinOneBufferAndLeavesTheOtherKindsAlone) {
    struct Case {
        float gain;
        float heard; // the effects' level once the glide is over
    };
    const Case cases[] = {{0.25f, kEffectsLevel * 0.25f}, {0.0f, 0.0f},  {1.0f, kEffectsLevel},
                          {2.0f, kEffectsLevel},          {-1.0f, 0.0f}, {NAN, 0.0f}};
    float before = kEffectsLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        ASSERT_TRUE(HearFresh(2)); // the device at the old factor
        SetAudioDeviceGain(kAudioSourceEffects, c.gain);
        ASSERT_TRUE(HearMore(3));
        const std::vector<float> effects = Effects();
        const std::vector<float> left = Left();
        ASSERT_EQ(effects.front(), before);
        // From the old level to the new one without a step larger than an even glide's
        // across one buffer, and steady at the new one after it.
        const float largestStep = std::fabs(c.heard - before) / kAudioDeviceFrames * 1.01f + 1e-7f;
        int gliding = 0;
        for (size_t i = 1; i < effects.size(); ++i) {
            ASSERT_LE(std::fabs(effects[i] - effects[i - 1]), largestStep) << "frame " << i;
            ASSERT_GE(effects[i], std::fmin(before, c.heard));
            ASSERT_LE(effects[i], std::fmax(before, c.heard));
            gliding += effects[i] != c.heard && effects[i] != before ? 1 : 0;
            // The music is heard as before, with the effects' own level added.
            ASSERT_EQ(left[i], effects[i] + kMusicLevel);
        }
        EXPECT_LE(gliding, kAudioDeviceFrames) << "the glide lasts one buffer at most";
        if (c.heard != before) {
            EXPECT_GT(gliding, kAudioDeviceFrames / 2) << "the change glides, it does not step";
        }
        EXPECT_EQ(effects.back(), c.heard);
        before = c.heard;
    }
}

TEST_F(AudioDeviceGainTest, ASilentSourceStillMixesSoItKeepsItsTime) {
    SetAudioDeviceGain(kAudioSourceEffects, 0.0f);
    ASSERT_TRUE(HearFresh(2));
    const int mixes = g_effectsMixes.load();
    ASSERT_TRUE(HearFresh(4));
    EXPECT_GE(g_effectsMixes.load() - mixes, 4);
    for (float sample : Effects()) {
        ASSERT_EQ(sample, 0.0f);
    }
}

} // namespace
