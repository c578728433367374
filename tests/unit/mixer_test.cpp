// Mixing passes on the test wave output: what each pass queues, how voices read, end, clip and
// smooth, and how opening, closing and starting voices behave.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/voices.h"
#include "audio/wav_loader.h"
#include "tests/backends/fake_wave_out.h"
#include "tests/support/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

std::vector<int16_t> Constant(int n, int16_t value) {
    return std::vector<int16_t>(n, value);
}

std::vector<int16_t> Ramp(int n) {
    std::vector<int16_t> samples(n);
    std::iota(samples.begin(), samples.end(), int16_t{0});
    return samples;
}

// One pass's output, split into its channels.
struct Output {
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    bool Silent() const {
        for (int k = 0; k < kMixFrames; ++k) {
            if (left[k] != 0 || right[k] != 0) {
                return false;
            }
        }
        return true;
    }
};

// The listener at the origin faces +z; its right hand points to -x.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ReleaseVoices();
        FakeWaveOutEnable();
        ASSERT_TRUE(AudioOpen(&eye_, &lookAt_, 300.0f));
        ASSERT_EQ(FakeWaveOutQueued(), 2u) << "two silent blocks queued at open";
    }
    void TearDown() override {
        AudioClose();
        ReleaseVoices();
        FakeWaveOutDisable();
    }
    int Load(const std::vector<int16_t>& samples) {
        const std::vector<uint8_t> bytes = wav_writer::MonoWav(samples);
        return ParseWav(bytes.data(), bytes.size());
    }
    // Plays the front block; the mixer refills that same block with the next pass.
    Output Pass() {
        WaveBlock* block = FakeWaveOutPlayBlock();
        EXPECT_NE(block, nullptr);
        EXPECT_EQ(FakeWaveOutQueued(), 2u) << "the pass queued its block again";
        Output out{std::vector<int16_t>(kMixFrames), std::vector<int16_t>(kMixFrames)};
        if (block != nullptr) {
            const auto* frames = static_cast<const int16_t*>(block->data);
            for (int k = 0; k < kMixFrames; ++k) {
                out.left[k] = frames[2 * k];
                out.right[k] = frames[2 * k + 1];
            }
        }
        return out;
    }
    Voice& VoiceAt(int index) { return Mixer().voiceTable[index]; }

    Vec3 eye_ = {0.0f, 0.0f, 0.0f};
    Vec3 lookAt_ = {0.0f, 0.0f, 1.0f};
    // A source on the listener itself reaches the right ear only, with gain 1 and a 16-sample
    // lead: the output is the sound itself, shifted, which makes read positions visible.
    Vec3 onListener_ = {0.0f, 0.0f, 0.0f};
    Vec3 ahead_ = {0.0f, 0.0f, 3.0f};
    Vec3 behind_ = {0.0f, 0.0f, -30.0f};
};

TEST_F(MixerTest, WithNoVoicePlayingEveryPassQueuesSilence) {
    ASSERT_EQ(Load(Constant(5000, 1000)), 0); // loaded, never started
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(Pass().Silent()) << "pass " << pass;
    }
}

TEST_F(MixerTest, ReadPositionFollowsTheRate) {
    const struct {
        float rate;
        uint32_t afterFirst;
        uint32_t afterSecond;
        int16_t firstAt[3]; // right channel at frames 0, 10, 1023 of the first pass
    } cases[] = {
        {1.0f, 1024, 2048, {16, 26, 1039}},
        {0.3f, 307, 614, {16, 19, 322}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ReleaseVoices();
        ASSERT_EQ(Load(Ramp(4000)), 0);
        PlaySound(SourceAt(onListener_), 0, c.rate);
        Output first = Pass();
        EXPECT_EQ(first.right[0], c.firstAt[0]);
        EXPECT_EQ(first.right[10], c.firstAt[1]);
        EXPECT_EQ(first.right[1023], c.firstAt[2]);
        EXPECT_EQ(first.left, Constant(kMixFrames, 0));
        EXPECT_EQ(VoiceAt(0).readIndex, c.afterFirst);
        Output second = Pass();
        EXPECT_EQ(second.right[0], static_cast<int16_t>(c.afterFirst + 16))
            << "the next pass starts where this one stopped";
        EXPECT_EQ(VoiceAt(0).readIndex, c.afterSecond);
        EXPECT_TRUE(VoiceAt(0).playing);
    }
}

TEST_F(MixerTest, EachEarReadsTheSoundAtItsOwnLead) {
    // Silence, then a step up at sample 100. A source 5 units off at cos 0.6 from straight
    // ahead reaches both ears, the nearer one 6 samples early ((1 - 0.6) x 16, truncated), so
    // the step comes out 6 frames sooner there.
    std::vector<int16_t> step(3000, 0);
    std::fill(step.begin() + 100, step.end(), 1000);
    const struct {
        const char* name;
        Vec3 source;
        int leftStep;
        int rightStep;
    } cases[] = {
        {"on the left", {4.0f, 0.0f, 3.0f}, 94, 100},
        {"on the right", {-4.0f, 0.0f, 3.0f}, 100, 94},
        {"straight ahead", {0.0f, 0.0f, 5.0f}, 100, 100},
    };
    auto firstSounding = [](const std::vector<int16_t>& channel) {
        return static_cast<int>(
            std::find_if(channel.begin(), channel.end(), [](int16_t v) { return v != 0; }) -
            channel.begin());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseVoices();
        ASSERT_EQ(Load(step), 0);
        PlaySound(SourceAt(c.source), 0, 1.0f);
        const Output out = Pass();
        EXPECT_EQ(firstSounding(out.left), c.leftStep);
        EXPECT_EQ(firstSounding(out.right), c.rightStep);
    }
}

TEST_F(MixerTest, AVoiceEndingMidPassContributesOnlyBeforeItsEnd) {
    ASSERT_EQ(Load(Constant(500 + 16, 1000)), 0); // end limit 500
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    Output out = Pass();
    EXPECT_EQ(std::vector<int16_t>(out.right.begin(), out.right.begin() + 500),
              Constant(500, 1000));
    EXPECT_EQ(std::vector<int16_t>(out.right.begin() + 500, out.right.end()),
              Constant(kMixFrames - 500, 0));
    EXPECT_FALSE(VoiceAt(0).playing);
    EXPECT_EQ(VoiceAt(0).readIndex, 500u);
    // Every segment of the ring is cleared after its pass: once round and more stays silent.
    for (int pass = 0; pass < 40; ++pass) {
        ASSERT_TRUE(Pass().Silent()) << "pass " << pass;
    }
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    EXPECT_EQ(Pass().right[0], 1000) << "an ended voice can be started again";
}

TEST_F(MixerTest, AVoiceRunningBackwardsStopsBelowTheStart) {
    ASSERT_EQ(Load(Ramp(3000)), 0);
    PlaySound(SourceAt(onListener_), 0, -1.0f);
    Output out = Pass();
    EXPECT_EQ(out.right[0], 16);
    EXPECT_EQ(out.right[1], 0);
    EXPECT_FALSE(VoiceAt(0).playing);
}

TEST_F(MixerTest, ALoopingVoiceRestartsAtTheFirstSample) {
    ASSERT_EQ(Load(Ramp(32)), 0); // end limit 16
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    VoiceAt(0).looping = true;
    Output out = Pass();
    for (int k : {0, 15, 16, 17, 1023}) {
        EXPECT_EQ(out.right[k], k % 16 + 16) << "frame " << k;
    }
    EXPECT_TRUE(VoiceAt(0).playing);
}

TEST_F(MixerTest, SumsAreClippedToPlusMinus32767) {
    const struct {
        const char* name;
        int16_t value;
        int voices;
        bool onListener;
        int16_t left;
        int16_t right;
    } cases[] = {
        {"two full-scale positive voices", 32767, 2, false, 32767, 32767},
        {"two full-scale negative voices", -32768, 2, false, -32767, -32767},
        {"one -32768 at gain 1", -32768, 1, true, 0, -32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseVoices();
        for (int v = 0; v < c.voices; ++v) {
            ASSERT_EQ(Load(Constant(2000, c.value)), v);
            PlaySound(SourceAt(c.onListener ? onListener_ : ahead_), v, 1.0f);
        }
        Output out = Pass();
        EXPECT_EQ(out.left, Constant(kMixFrames, c.left));
        EXPECT_EQ(out.right, Constant(kMixFrames, c.right));
    }
}

TEST_F(MixerTest, VoicesAreAddedInTableOrderAndClippedAfterEach) {
    // Three voices on the listener at gain 1 in the right ear. Summed first and clipped once,
    // both orders would give 30000.
    const struct {
        int16_t values[3];
        int16_t right;
    } cases[] = {
        {{30000, 30000, -30000}, 2767}, // 60000 clips to 32767 before the third comes off
        {{-30000, 30000, 30000}, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        ReleaseVoices();
        for (int v = 0; v < 3; ++v) {
            ASSERT_EQ(Load(Constant(2000, c.values[v])), v);
            PlaySound(SourceAt(onListener_), v, 1.0f);
        }
        Output out = Pass();
        EXPECT_EQ(out.right, Constant(kMixFrames, c.right));
        EXPECT_EQ(out.left, Constant(kMixFrames, 0));
    }
}

TEST_F(MixerTest, ASourceBehindIsBlendedTowardsItsMovingAverage) {
    ASSERT_EQ(Load(Constant(3000, 1000)), 0);
    PlaySound(SourceAt(behind_), 0, 1.0f);
    Output out = Pass();
    // Gain 0.9 at 30 units: each dry value is 900, averaged over the 16 most recent.
    const Voice& v = VoiceAt(0);
    EXPECT_EQ(v.behindWeight, 1.0f);
    EXPECT_EQ(out.left[0], 56);  // 900 / 16
    EXPECT_EQ(out.left[7], 450); // 8 x 900 / 16
    EXPECT_EQ(out.left[15], 900);
    EXPECT_EQ(out.left[1023], 900);
    EXPECT_EQ(out.right, out.left);
    int sumLeft = 0;
    int sumRight = 0;
    for (int i = 0; i < kVoiceHistory; ++i) {
        sumLeft += v.historyLeft[i];
        sumRight += v.historyRight[i];
    }
    EXPECT_EQ(v.historySumLeft, sumLeft);
    EXPECT_EQ(v.historySumRight, sumRight);
}

TEST_F(MixerTest, ASourceAtTheRangeIsSilentButKeepsPlaying) {
    ASSERT_EQ(Load(Constant(3000, 1000)), 0);
    const Vec3 far = {0.0f, 0.0f, 300.0f};
    PlaySound(SourceAt(far), 0, 1.0f);
    EXPECT_TRUE(Pass().Silent());
    EXPECT_TRUE(VoiceAt(0).playing);
    EXPECT_EQ(VoiceAt(0).readIndex, 1024u);
}

TEST_F(MixerTest, AListenerApproachingBy5UnitsAPassRaisesTheRateByAHalf) {
    ASSERT_EQ(Load(Ramp(8000)), 0);
    const Vec3 source = {0.0f, 0.0f, 100.0f};
    PlaySound(SourceAt(source), 0, 1.0f);
    Pass();
    EXPECT_FLOAT_EQ(VoiceAt(0).rate, 1.0f);
    eye_.z = 5.0f;
    AudioPublishPositions();
    Pass();
    EXPECT_FLOAT_EQ(VoiceAt(0).rate, 1.5f);
    EXPECT_EQ(VoiceAt(0).readIndex, 1024u + 1536u);
}

TEST_F(MixerTest, AGainRoundedAHairAboveOneStillSounds) {
    // Straight ahead and a hair from the listener, the near ear's gain comes out one step
    // above 1.0f; it must sound at full gain, not fall silent.
    lookAt_ = {-2.99699998f, 0.0f, 1.00699997f};
    const Vec3 close = {-2.99699986e-05f, 0.0f, 1.0069999e-05f};
    ASSERT_EQ(Load(Constant(3000, 1000)), 0);
    PlaySound(SourceAt(close), 0, 1.0f);
    Output out = Pass();
    EXPECT_GT(VoiceAt(0).gainLeft, 1.0f) << "the case this test is about";
    EXPECT_EQ(out.left[100], 1000);
    EXPECT_EQ(out.right[100], 999);
}

TEST_F(MixerTest, PassesHearThePositionsAsLastPublished) {
    // The game rewrites its positions while a pass may run; a pass hears only what was
    // published, so a move is heard once the frame that made it has published it.
    ASSERT_EQ(Load(Constant(8000, 1000)), 0);
    Vec3 source = {0.0f, 0.0f, 30.0f}; // straight ahead: both ears
    PlaySound(SourceAt(source), 0, 1.0f);
    Output ahead = Pass();
    EXPECT_EQ(ahead.left[100], 900);
    EXPECT_EQ(ahead.right[100], 900);

    source = {-30.0f, 0.0f, 0.0f}; // exactly right
    lookAt_ = {0.0f, 0.0f, -1.0f}; // and the listener turned round: the source is on its left
    Output unpublished = Pass();
    EXPECT_EQ(unpublished.left[100], 900) << "not heard before it is published";
    EXPECT_EQ(unpublished.right[100], 900);

    AudioPublishPositions();
    Output published = Pass();
    EXPECT_EQ(published.left[100], 900);
    EXPECT_EQ(published.right[100], 0);
}

TEST_F(MixerTest, AVoiceStartedAtAModelFollowsThePositionInItsTransform) {
    // The ball's sounds follow elements 12 to 14 of its transform, which every frame rewrites.
    ASSERT_EQ(Load(Constant(8000, 1000)), 0);
    Matrix4 transform;
    SetIdentity(transform);
    transform.m[14] = 30.0f; // straight ahead: both ears
    PlaySound(SourceAtPositionOf(transform), 0, 1.0f);
    EXPECT_EQ(HeardAt(Mixer().heardSource[0]).z, 30.0f);
    Output ahead = Pass();
    EXPECT_EQ(ahead.left[100], 900);
    EXPECT_EQ(ahead.right[100], 900);

    transform.m[12] = -30.0f; // exactly right
    transform.m[14] = 0.0f;
    AudioPublishPositions();
    const Vec3 heard = HeardAt(Mixer().heardSource[0]);
    EXPECT_EQ(heard.x, -30.0f);
    EXPECT_EQ(heard.y, 0.0f);
    EXPECT_EQ(heard.z, 0.0f);
    Output right = Pass();
    EXPECT_EQ(right.left[100], 0);
    EXPECT_EQ(right.right[100], 900);
}

TEST_F(MixerTest, PlaySoundOnAPlayingVoiceChangesNothing) {
    ASSERT_EQ(Load(Ramp(8000)), 0);
    PlaySound(SourceAt(ahead_), 0, 1.0f);
    Pass();
    const Vec3 elsewhere = {50.0f, 0.0f, 0.0f};
    PlaySound(SourceAt(elsewhere), 0, 2.0f);
    const Voice& v = VoiceAt(0);
    EXPECT_EQ(v.sourcePosition.coordinates, &ahead_);
    EXPECT_EQ(v.baseRate, 1.0f);
    EXPECT_EQ(v.readIndex, 1024u);
}

TEST_F(MixerTest, PlaySoundWithoutALoadedVoiceDoesNothing) {
    ASSERT_EQ(Load(Ramp(8000)), 0);
    for (int index : {-6, -1, 1, 15, 16, 1000}) {
        PlaySound(SourceAt(ahead_), index, 1.0f);
    }
    EXPECT_FALSE(VoiceAt(0).playing);
    EXPECT_FALSE(VoiceAt(1).playing);
    EXPECT_TRUE(Pass().Silent());
}

TEST_F(MixerTest, OpeningAgainClosesFirstAndStartsAfresh) {
    ASSERT_EQ(Load(Ramp(8000)), 0);
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    Pass(); // one pass: the next block back would now be the second
    const Vec3 otherEye = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(AudioOpen(&otherEye, &lookAt_, 300.0f));
    EXPECT_EQ(Mixer().voiceCount.load(), 0) << "the close emptied the table";
    EXPECT_EQ(Mixer().listenerEye, &otherEye);
    EXPECT_EQ(FakeWaveOutQueued(), 2u);
    ASSERT_EQ(Load(Ramp(8000)), 0);
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(Pass().right[0], 16 + 1024 * pass) << "pass " << pass;
    }
}

TEST_F(MixerTest, ClosingEmptiesTheTableAndAClosedMixerIgnoresClose) {
    ASSERT_EQ(Load(Ramp(8000)), 0);
    PlaySound(SourceAt(onListener_), 0, 1.0f);
    AudioClose();
    EXPECT_FALSE(Mixer().mixerActive);
    EXPECT_EQ(Mixer().voiceCount.load(), 0);
    EXPECT_EQ(FakeWaveOut(), nullptr);
    EXPECT_EQ(Mixer().mixRing, nullptr);
    // Inactive: sounds still load, and a second close leaves them be.
    ASSERT_EQ(Load(Ramp(100)), 0);
    AudioClose();
    EXPECT_EQ(Mixer().voiceCount.load(), 1);
}

TEST(MixerOpenTest, WithoutADeviceTheMixerStaysInactive) {
    ReleaseVoices();
    FakeWaveOutEnable(true);
    const Vec3 eye = {0, 0, 0};
    EXPECT_FALSE(AudioOpen(&eye, &eye, 300.0f));
    EXPECT_FALSE(Mixer().mixerActive);
    EXPECT_EQ(Mixer().mixRing, nullptr);
    // A voice can still be started; nothing plays it.
    const std::vector<uint8_t> bytes = wav_writer::MonoWav(Constant(100, 5));
    ASSERT_EQ(ParseWav(bytes.data(), bytes.size()), 0);
    PlaySound(SourceAt(eye), 0, 1.0f);
    EXPECT_TRUE(Mixer().voiceTable[0].playing);
    AudioClose();
    EXPECT_EQ(Mixer().voiceCount.load(), 1) << "an inactive close does nothing";
    ReleaseVoices();
    FakeWaveOutDisable();
}

} // namespace
