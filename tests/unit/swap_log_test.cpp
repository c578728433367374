// The frame-cost benchmark's swap log: one line a presented frame, the wall clock in
// microseconds, in the file as soon as the frame is presented.
#include "platform/swap_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

long long WallClockMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

// The log is opened at the first swap of the process, so this is the only test that swaps.
TEST(SwapLogTest, EachSwapAddsTheWallClockInMicrosecondsAtOnce) {
    const std::string path =
        ::testing::TempDir() + "skimflare_swap_log_" + std::to_string(getpid()) + ".txt";
    ASSERT_EQ(setenv("SKIMFLARE_SWAP_LOG", path.c_str(), 1), 0);
    const long long before = WallClockMicroseconds();
    SwapLogRecord();
    SwapLogRecord();
    const long long after = WallClockMicroseconds();
    unsetenv("SKIMFLARE_SWAP_LOG");

    // Read while the game would still be running: both lines are there.
    std::ifstream log(path);
    std::vector<long long> times;
    for (long long t = 0; log >> t;) {
        times.push_back(t);
    }
    std::remove(path.c_str());
    ASSERT_EQ(times.size(), 2u);
    for (const long long t : times) {
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
    EXPECT_LE(times[0], times[1]);
}

} // namespace
