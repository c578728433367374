// Wave output on SDL's real audio path with the dummy driver: the block-done cadence with
// refills from inside the callback, play order at the device, reset, latency, and opening
// without a usable device.
#include "platform/audio_device.h"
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

struct Rig {
    WaveOut* out = nullptr;
    int16_t samples[4][kBlockFrames * 2] = {};
    WaveBlock block[4] = {};
    std::mutex mutex;
    std::vector<int> doneOrder;
    std::atomic<int> doneCount{0};
    std::atomic<bool> refill{false};
    // A block to play marked instead of silent at the refill with this done count, 0 none.
    std::atomic<int> markAt{0};
    Clock::time_point markQueued;
    // Set (release) once markQueued holds the time, so the test reads it only after that.
    std::atomic<bool> markWritten{false};
};

void Fill(int16_t* samples, int16_t value) {
    std::fill(samples, samples + kBlockFrames * 2, value);
}

void Done(void* user, WaveBlock* block) {
    auto& rig = *static_cast<Rig*>(user);
    int index = static_cast<int>(block - rig.block);
    int count;
    {
        std::lock_guard<std::mutex> lock(rig.mutex);
        rig.doneOrder.push_back(index);
        count = ++rig.doneCount;
    }
    if (rig.refill) {
        bool mark = count == rig.markAt;
        Fill(rig.samples[index], mark ? 16384 : 0);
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
};

void Record(void* user, const float* mixed, int frames) {
    auto& tap = *static_cast<Tap*>(user);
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
    rig_.refill = true;
    Write(0);
    Write(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    int count = rig_.doneCount;
    std::printf("[ wave out ] %d blocks handed back in 2 s (%.2f per second in all, %.2f per "
                "block; %.2f expected in all)\n",
                count, count / 2.0, count / 4.0, 11025.0 / kBlockFrames);
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 40);
    std::lock_guard<std::mutex> lock(rig_.mutex);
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
