// Wave output on SDL's real audio path with the dummy driver: the rate at which blocks play
// and come back with refills from inside the callback, play order at the device, a block
// coming back only once played, reset, latency, and opening without a usable device.
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"
#include "platform/wave_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlockFrames = 1024;
constexpr uint32_t kBlockBytes = kBlockFrames * kWaveOutBytesPerFrame;

// Frames of every device buffer the tap has seen: the device's own clock.
std::atomic<int64_t> g_deviceFrames{0};
// Of those, the frames whose left channel was loud (above 0.1).
std::atomic<int64_t> g_loudFrames{0};

struct Rig {
    static constexpr int kMaxTimed = 64;
    WaveOut* out = nullptr;
    int16_t samples[4][kBlockFrames * 2] = {};
    WaveBlock block[4] = {};
    std::mutex mutex;
    std::vector<int> doneOrder;
    // For the first kMaxTimed blocks back: the device frames mixed before each came back,
    // and when.
    int64_t deviceFramesAtDone[kMaxTimed] = {};
    int64_t loudFramesAtDone[kMaxTimed] = {};
    Clock::time_point timeAtDone[kMaxTimed];
    std::atomic<int> doneCount{0};
    std::atomic<bool> refill{false};
    // Refill with one period of a square wave per block instead of silence.
    std::atomic<bool> square{false};
    // A block to play marked instead of silent at the refill with this done count, 0 none.
    std::atomic<int> markAt{0};
    Clock::time_point markQueued;
    // Set (release) once markQueued holds the time, so the test reads it only after that.
    std::atomic<bool> markWritten{false};
};

void Fill(int16_t* samples, int16_t value) {
    std::fill(samples, samples + kBlockFrames * 2, value);
}

// High for the first half of the block, low for the second: one rising edge per block start.
void FillSquare(int16_t* samples) {
    std::fill(samples, samples + kBlockFrames, int16_t{16384});
    std::fill(samples + kBlockFrames, samples + kBlockFrames * 2, int16_t{-16384});
}

void Done(void* user, WaveBlock* block) {
    auto& rig = *static_cast<Rig*>(user);
    int index = static_cast<int>(block - rig.block);
    int count;
    {
        std::lock_guard<std::mutex> lock(rig.mutex);
        rig.doneOrder.push_back(index);
        count = ++rig.doneCount;
        if (count <= Rig::kMaxTimed) {
            rig.deviceFramesAtDone[count - 1] = g_deviceFrames.load();
            rig.loudFramesAtDone[count - 1] = g_loudFrames.load();
            rig.timeAtDone[count - 1] = Clock::now();
        }
    }
    if (rig.refill) {
        bool mark = count == rig.markAt;
        if (rig.square) {
            FillSquare(rig.samples[index]);
        } else {
            Fill(rig.samples[index], mark ? 16384 : 0);
        }
        if (mark) {
            rig.markQueued = Clock::now();
        }
        WaveOutWrite(rig.out, block);
        if (mark) {
            rig.markWritten.store(true, std::memory_order_release);
        }
    }
}

// Records, for every device buffer, the median of its left channel and when it was mixed.
struct Tap {
    static constexpr int kMaxBuffers = 4096;
    float median[kMaxBuffers];
    Clock::time_point when[kMaxBuffers];
    int firstLoudFrame[kMaxBuffers];
    std::atomic<int> count{0};
    // Device frame of every rising zero crossing of the left channel.
    static constexpr int kMaxEdges = 256;
    int64_t risingEdge[kMaxEdges];
    std::atomic<int> edges{0};
    float lastLeft = 0.0f;
};

void Record(void* user, const float* mixed, int frames) {
    const int64_t firstFrame = g_deviceFrames.fetch_add(frames);
    auto& tap = *static_cast<Tap*>(user);
    int64_t loud = 0;
    for (int i = 0; i < frames; ++i) {
        const float left = mixed[i * 2];
        loud += std::fabs(left) > 0.1f ? 1 : 0;
        const int e = tap.edges.load();
        if (tap.lastLeft < 0.0f && left >= 0.0f && e < Tap::kMaxEdges) {
            tap.risingEdge[e] = firstFrame + i;
            tap.edges = e + 1;
        }
        tap.lastLeft = left;
    }
    g_loudFrames += loud;
    int n = tap.count.load();
    if (n >= Tap::kMaxBuffers) {
        return;
    }
    float left[kAudioDeviceFrames * 4];
    int used = std::min(frames, kAudioDeviceFrames * 4);
    tap.firstLoudFrame[n] = -1;
    for (int i = 0; i < used; ++i) {
        left[i] = mixed[i * 2];
        if (tap.firstLoudFrame[n] < 0 && std::fabs(left[i]) > 0.1f) {
            tap.firstLoudFrame[n] = i;
        }
    }
    std::nth_element(left, left + used / 2, left + used);
    tap.median[n] = left[used / 2];
    tap.when[n] = Clock::now();
    tap.count = n + 1;
}

class WaveOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        tap_ = new Tap;
        ASSERT_EQ(WaveOutOpen(&rig_.out, Done, &rig_), kWaveOutNoError);
        SetAudioDeviceTap(Record, tap_);
        for (int i = 0; i < 4; ++i) {
            rig_.block[i] = WaveBlock{rig_.samples[i], kBlockBytes, 0, nullptr};
            ASSERT_EQ(WaveOutPrepare(rig_.out, &rig_.block[i]), kWaveOutNoError);
        }
    }
    void TearDown() override {
        rig_.refill = false;
        SetAudioDeviceTap(nullptr, nullptr);
        EXPECT_EQ(WaveOutClose(rig_.out), kWaveOutNoError);
        delete tap_;
    }
    void Write(int index) {
        ASSERT_EQ(WaveOutWrite(rig_.out, &rig_.block[index]), kWaveOutNoError);
    }

    Rig rig_;
    Tap* tap_ = nullptr;
};

TEST_F(WaveOutTest, TwoBlocksRefilledFromTheCallbackComeBackAtTheBlockRate) {
    FillSquare(rig_.samples[0]);
    FillSquare(rig_.samples[1]);
    rig_.square = true;
    rig_.refill = true;
    Write(0);
    Write(1);
    // 32 blocks, about 3 s of sound. Rates are measured against the frames the device
    // consumed, not the wall clock, so a loaded machine does not change them.
    constexpr int kFirst = 2;
    constexpr int kLast = 34;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while ((rig_.doneCount <= kLast || tap_->edges <= kLast) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard<std::mutex> lock(rig_.mutex);
    ASSERT_GT(rig_.doneCount, kLast) << "the blocks stopped coming back";
    ASSERT_GT(tap_->edges, kLast) << "the square wave did not reach the device";

    // What is heard: one rising edge per block, 1024 frames at 11025 frames per second apart.
    const int64_t edgeSpan = tap_->risingEdge[kLast] - tap_->risingEdge[kFirst];
    const double heardRate = (kLast - kFirst) * static_cast<double>(kBlockFrames) *
                             kAudioDeviceRate / static_cast<double>(edgeSpan);
    std::printf("[ wave out ] %d periods of a 1024-frame square wave over %lld device frames: "
                "played at %.1f frames per second (11025 expected)\n",
                kLast - kFirst, static_cast<long long>(edgeSpan), heardRate);
    EXPECT_NEAR(heardRate, static_cast<double>(kWaveOutRate), kWaveOutRate * 0.01);

    // And each block comes back when it has been played: the device buffer in which a block
    // ends is not counted, which bounds the error to two buffers (1024 of about 131000 frames).
    const int64_t deviceFrames = rig_.deviceFramesAtDone[kLast] - rig_.deviceFramesAtDone[kFirst];
    ASSERT_GT(deviceFrames, 0);
    const double blocks = kLast - kFirst;
    const double rate =
        blocks * kBlockFrames * kAudioDeviceRate / static_cast<double>(deviceFrames);
    const double seconds =
        std::chrono::duration<double>(rig_.timeAtDone[kLast] - rig_.timeAtDone[kFirst]).count();
    std::printf("[ wave out ] %.0f blocks came back over %lld device frames: %.1f frames per "
                "second (11025 expected); %.2f blocks per second by the wall clock\n",
                blocks, static_cast<long long>(deviceFrames), rate, blocks / seconds);
    EXPECT_NEAR(rate, static_cast<double>(kWaveOutRate), kWaveOutRate * 0.02);
    for (size_t i = 0; i < rig_.doneOrder.size(); ++i) {
        ASSERT_EQ(rig_.doneOrder[i], static_cast<int>(i % 2)) << "pass " << i;
    }
}

TEST_F(WaveOutTest, BlocksReachTheDeviceInQueueOrder) {
    for (int i = 0; i < 4; ++i) {
        Fill(rig_.samples[i], static_cast<int16_t>(3277 * (i + 1))); // 0.1, 0.2, 0.3, 0.4
        Write(i);
    }
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
    while (rig_.doneCount < 4 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(rig_.doneCount, 4);
    {
        std::lock_guard<std::mutex> lock(rig_.mutex);
        EXPECT_EQ(rig_.doneOrder, (std::vector<int>{0, 1, 2, 3}));
    }
    std::vector<int> levels;
    int buffers = tap_->count;
    for (int i = 0; i < buffers; ++i) {
        int level = static_cast<int>(std::lround(tap_->median[i] * 10));
        if (level != 0 && (levels.empty() || levels.back() != level)) {
            levels.push_back(level);
        }
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4})) << "levels seen at the device in order";
}

// Each block comes back when the device has played it, not when it was taken into the
// resampler: by then the device has heard all of it but the buffer being mixed as it ends.
// (When the stream runs dry, SDL's resampler keeps back the last 2048 device frames of what it
// was given; the last block comes back once the rest of it has been heard.)
TEST_F(WaveOutTest, EachBlockComesBackOnlyOnceTheDeviceHasPlayedIt) {
    const int64_t loudBefore = g_loudFrames.load();
    for (int i = 0; i < 4; ++i) {
        Fill(rig_.samples[i], 16384); // 0.5: every frame of it is loud at the device
        Write(i);
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
    while (rig_.doneCount < 4 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(rig_.doneCount, 4) << "the blocks did not come back";
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the last block's buffer
    const int64_t loudInAll = g_loudFrames.load() - loudBefore;
    // 1024 frames at 11025 per second are 4096 at the device rate.
    constexpr int64_t kDeviceFramesPerBlock = kBlockFrames * (kAudioDeviceRate / kWaveOutRate);
    EXPECT_GE(loudInAll, 3 * kDeviceFramesPerBlock);
    for (int i = 0; i < 4; ++i) {
        const int64_t played = std::min((i + 1) * kDeviceFramesPerBlock, loudInAll);
        const int64_t heardAtDone = rig_.loudFramesAtDone[i] - loudBefore;
        EXPECT_GE(heardAtDone, played - 2 * kAudioDeviceFrames)
            << "block " << i << " came back with " << heardAtDone << " of the " << played
            << " frames up to its end heard";
    }
}

TEST_F(WaveOutTest, ResetHandsBackBothBlocksAndNothingPlaysAfterIt) {
    Write(0);
    Write(1);
    ASSERT_EQ(WaveOutReset(rig_.out), kWaveOutNoError);
    {
        std::lock_guard<std::mutex> lock(rig_.mutex);
        EXPECT_EQ(rig_.doneOrder, (std::vector<int>{0, 1}));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rig_.block[i].flags & (kWaveBlockDone | kWaveBlockQueued), kWaveBlockDone);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(rig_.doneCount, 2);
    // The output still works after a reset.
    Write(0);
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (rig_.doneCount < 3 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(rig_.doneCount, 3);
}

// Figures, not limits: how long a queued block takes to reach the device buffer, from an idle
// output and with the mixer's two blocks in rotation.
TEST_F(WaveOutTest, LatencyFromQueuedBlockToTheDevice) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(100)); // let the device settle into its rhythm
    Fill(rig_.samples[0], 16384);
    int before = tap_->count;
    Clock::time_point queued = Clock::now();
    Write(0);
    auto firstLoud = [&](int from, Clock::time_point since, double* ms, int* frame) {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < deadline) {
            int n = tap_->count;
            for (int i = from; i < n; ++i) {
                if (tap_->firstLoudFrame[i] >= 0 && tap_->when[i] >= since) {
                    *ms = std::chrono::duration<double, std::milli>(tap_->when[i] - since).count();
                    *frame = tap_->firstLoudFrame[i];
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    double idleMs = 0;
    int idleFrame = 0;
    ASSERT_TRUE(firstLoud(before, queued, &idleMs, &idleFrame));
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (rig_.doneCount < 1 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    Fill(rig_.samples[0], 0);
    Fill(rig_.samples[1], 0);
    rig_.markAt = rig_.doneCount + 6;
    rig_.refill = true;
    Write(0);
    Write(1);
    deadline = Clock::now() + std::chrono::seconds(3);
    while (!rig_.markWritten.load(std::memory_order_acquire) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(rig_.markWritten.load(std::memory_order_acquire));
    double steadyMs = 0;
    int steadyFrame = 0;
    ASSERT_TRUE(firstLoud(0, rig_.markQueued, &steadyMs, &steadyFrame));
    double buffer = 1000.0 * kAudioDeviceFrames / kAudioDeviceRate;
    std::printf("[ wave out ] queued -> mixed into a device buffer: idle output %.1f ms (frame "
                "%d of %d), in two-block rotation %.1f ms (frame %d); one device buffer is %.1f "
                "ms, one block %.1f ms\n",
                idleMs, idleFrame, kAudioDeviceFrames, steadyMs, steadyFrame, buffer,
                1000.0 * kBlockFrames / kWaveOutRate);
}

TEST(WaveOutDeviceTest, OpenFailsWithoutAUsableDevice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous != nullptr ? previous : "dummy";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WaveOut* out = reinterpret_cast<WaveOut*>(1);
    EXPECT_EQ(WaveOutOpen(&out, Done, nullptr), kWaveOutErrorNoDevice);
    EXPECT_EQ(out, nullptr);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    Rig rig;
    ASSERT_EQ(WaveOutOpen(&rig.out, Done, &rig), kWaveOutNoError) << "and works again after";
    WaveOutClose(rig.out);
}

} // namespace
