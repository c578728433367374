// The timer on real threads: a 10 ms periodic timer's cadence over a second, its id in the
// callback, a late firing's missed periods skipped, killing from inside and from outside,
// one-shot timers and the period claim.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Shared between the timer's callback and the test body. The vectors are guarded by the mutex,
// while the count is atomic so a waiting loop can poll it without locking.
struct Firings {
    std::mutex mutex;
    std::vector<Clock::time_point> times;
    std::vector<uint32_t> ids;
    std::atomic<int> count{0};
    int killAt = 0; // the firing that kills its own timer, 0 for none
    std::atomic<uint32_t> killResult{1};
};

// Stores the time and id before raising the count, so a reader that sees a count of 3 finds at
// least three entries. The lock is released before the kill. Counting starts at 1, so a killAt of
// 0 matches no firing.
void Fire(uint32_t timerId, void* user) {
    auto& firings = *static_cast<Firings*>(user);
    {
        std::lock_guard<std::mutex> lock(firings.mutex);
        firings.times.push_back(Clock::now());
        firings.ids.push_back(timerId);
    }
    int count = ++firings.count;
    if (count == firings.killAt) {
        firings.killResult = TimerKillEvent(timerId);
    }
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(TimerTest, TenMillisecondCadenceOverASecond) {
    ASSERT_EQ(TimerBeginPeriod(10), kTimerNoError);
    Firings firings;
    Clock::time_point start = Clock::now();
    uint32_t id = TimerSetEvent(10, 10, Fire, &firings, true);
    ASSERT_NE(id, 0u);
    SleepMilliseconds(1000);
    ASSERT_EQ(TimerKillEvent(id), kTimerNoError);
    EXPECT_EQ(TimerEndPeriod(10), kTimerNoError);

    // Taken only after the kill, which waits for a running callback: that callback may need this
    // same mutex to finish.
    std::lock_guard<std::mutex> lock(firings.mutex);
    int n = static_cast<int>(firings.times.size());
    // About 100 firings are due in the second. Half to double that passes, so a loaded machine
    // does not fail the test; the finer figures below are only printed.
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 200);
    for (uint32_t firedId : firings.ids) {
        ASSERT_EQ(firedId, id);
    }
    // Two firings give at least one gap, which the divisions by gaps.size() and sorted[0] rely on.
    ASSERT_GE(n, 2);
    std::vector<double> gaps;
    double lateness = 0, worstLate = 0;
    for (int i = 0; i < n; ++i) {
        // Firing i is due 10 * (i + 1) ms after start: the third (i = 2) at 30 ms, so one at 31.5
        // ms is 1.5 ms late. A skipped period adds 10 ms to the lateness of each later firing.
        double late = Milliseconds(firings.times[i] - start) - 10.0 * (i + 1);
        lateness += late;
        worstLate = std::max(worstLate, late);
        if (i > 0) {
            gaps.push_back(Milliseconds(firings.times[i] - firings.times[i - 1]));
        }
    }
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double g : gaps) {
        mean += g;
    }
    mean /= gaps.size();
    double variance = 0;
    for (double g : gaps) {
        variance += (g - mean) * (g - mean);
    }
    double lastLate = Milliseconds(firings.times[n - 1] - start) - 10.0 * n;
    std::printf("[ timer    ] %d firings in 1 s; interval median %.3f ms, mean %.3f, sd %.3f, "
                "min %.3f, max %.3f; lateness behind the 10 ms grid mean %.3f ms, worst %.3f, "
                "last %.3f\n",
                n, sorted[sorted.size() / 2], mean, std::sqrt(variance / gaps.size()), sorted[0],
                sorted.back(), lateness / n, worstLate, lastLate);
}

TEST(TimerTest, ACallbackThatKillsItsOwnTimerIsNotCalledAgain) {
    Firings firings;
    firings.killAt = 3;
    uint32_t id = TimerSetEvent(10, 10, Fire, &firings, true);
    ASSERT_NE(id, 0u);
    for (int waited = 0; firings.count < 3 && waited < 3000; waited += 5) {
        SleepMilliseconds(5);
    }
    ASSERT_GE(firings.count, 3) << "the timer did not fire within 3 s";
    // Ten more periods, in which a surviving timer would push the count past 3. The pause also
    // gives the callback time to store killResult, which happens after the count reaches 3.
    SleepMilliseconds(100);
    EXPECT_EQ(firings.count, 3);
    EXPECT_EQ(firings.killResult, kTimerNoError);
    EXPECT_EQ(TimerKillEvent(id), kTimerErrorNoCanDo) << "already gone";
}

// The callback stays inside for 30 ms and the test polls each millisecond, so the kill normally
// lands mid-call. A kill that did not wait would leave inside true, or let after rise during the
// last 60 ms.
TEST(TimerTest, KillFromOutsideWaitsOutTheFiringInProgress) {
    struct Slow {
        std::atomic<bool> inside{false};
        std::atomic<int> after{0};
    } slow;
    auto fire = [](uint32_t, void* user) {
        auto& s = *static_cast<Slow*>(user);
        s.inside = true;
        SleepMilliseconds(30);
        s.inside = false;
        ++s.after;
    };
    uint32_t id = TimerSetEvent(10, 10, fire, &slow, true);
    ASSERT_NE(id, 0u);
    for (int waited = 0; !slow.inside && waited < 3000; ++waited) {
        SleepMilliseconds(1);
    }
    ASSERT_TRUE(slow.inside) << "the timer did not fire within 3 s";
    ASSERT_EQ(TimerKillEvent(id), kTimerNoError);
    EXPECT_FALSE(slow.inside) << "the kill returned while the callback was still running";
    int count = slow.after;
    SleepMilliseconds(60);
    EXPECT_EQ(slow.after, count);
}

// A firing that comes back eleven periods late: the ten periods it overran are skipped, not
// made up in a burst. The firings after it keep to the grid, so the tenth of them cannot come
// sooner than eight periods after the late one returned; a timer that caught up would fire
// those ten at once.
TEST(TimerTest, AFiringThatOverrunsSkipsTheMissedPeriodsInsteadOfCatchingUp) {
    struct Late {
        std::mutex mutex;
        std::vector<Clock::time_point> times;
        Clock::time_point lateReturn;
    } late;
    auto fire = [](uint32_t, void* user) {
        auto& l = *static_cast<Late*>(user);
        std::lock_guard<std::mutex> lock(l.mutex);
        l.times.push_back(Clock::now());
        // Only the first firing stalls. If it starts on time at 10 ms it returns near 115 ms; the
        // next grid points are 120, 130 and so on, putting the tenth later firing at 210 ms, some
        // 95 ms after the return.
        if (l.times.size() == 1) {
            SleepMilliseconds(105);
            l.lateReturn = Clock::now();
        }
    };
    constexpr int kAfter = 10;
    uint32_t id = TimerSetEvent(10, 10, fire, &late, true);
    ASSERT_NE(id, 0u);
    for (int waited = 0; waited < 5000; waited += 5) {
        SleepMilliseconds(5);
        std::lock_guard<std::mutex> lock(late.mutex);
        // More than ten entries means times[kAfter], the tenth firing after the late one, exists.
        if (late.times.size() > kAfter) {
            break;
        }
    }
    // Must come before the lock below: the callback holds this mutex while it runs, so killing
    // with it held could leave each side waiting for the other.
    ASSERT_EQ(TimerKillEvent(id), kTimerNoError);
    std::lock_guard<std::mutex> lock(late.mutex);
    ASSERT_GT(late.times.size(), static_cast<size_t>(kAfter)) << "the timer stopped firing";
    const double span = Milliseconds(late.times[kAfter] - late.lateReturn);
    std::printf("[ timer ] the %d firings after an overrun of 10 periods took %.1f ms\n", kAfter,
                span);
    EXPECT_GE(span, 70.0) << "missed periods were fired in a burst";
}

TEST(TimerTest, AOneShotTimerFiresOnceAndRetires) {
    Firings firings;
    uint32_t id = TimerSetEvent(20, 10, Fire, &firings, false);
    ASSERT_NE(id, 0u);
    // Six times the delay, long enough for a timer that wrongly repeated to show a count above 1.
    SleepMilliseconds(120);
    EXPECT_EQ(firings.count, 1);
    EXPECT_EQ(TimerKillEvent(id), kTimerErrorNoCanDo);

    // The 500 ms delay leaves ample time to kill it first. It shares firings with the timer above,
    // so the count must still be 1.
    uint32_t early = TimerSetEvent(500, 10, Fire, &firings, false);
    ASSERT_NE(early, 0u);
    EXPECT_EQ(TimerKillEvent(early), kTimerNoError) << "killed before it fired";
    EXPECT_EQ(firings.count, 1);
}

// A refused timer request returns id 0, which is why the other tests check for a nonzero id. The
// unmatched TimerEndPeriod(10) is refused only while no 10 ms claim is outstanding, so a test that
// claims the period has to release it.
TEST(TimerTest, RefusedRequests) {
    Firings firings;
    EXPECT_EQ(TimerSetEvent(10, 10, nullptr, nullptr, true), 0u);
    EXPECT_EQ(TimerSetEvent(0, 10, Fire, &firings, true), 0u);
    EXPECT_EQ(TimerKillEvent(0), kTimerErrorNoCanDo);
    EXPECT_EQ(TimerBeginPeriod(0), kTimerErrorNoCanDo);
    EXPECT_EQ(TimerEndPeriod(10), kTimerErrorNoCanDo) << "nothing claimed";
    ASSERT_EQ(TimerBeginPeriod(10), kTimerNoError);
    EXPECT_EQ(TimerEndPeriod(10), kTimerNoError);
}

} // namespace
