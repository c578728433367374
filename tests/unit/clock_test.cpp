// The millisecond clock reads the system's monotonic clock, so it does not start near zero with
// each run (the random seed comes from it), and a backend replaces it and gives it back.
#include "platform/clock.h"
#include "platform/clock_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace {

uint32_t MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

uint32_t Fixed() {
    return 4294967290u;
}
constexpr ClockBackend kFixedClock{Fixed};

TEST(ClockTest, IsTheMonotonicClockInMillisecondsCutTo32Bits) {
    const uint32_t before = MonotonicMilliseconds();
    const uint32_t reading = ClockMilliseconds();
    const uint32_t after = MonotonicMilliseconds();
    // Unsigned differences, so a wrap between the readings does not matter.
    EXPECT_LE(static_cast<uint32_t>(reading - before), static_cast<uint32_t>(after - before))
        << "clock " << reading << ", monotonic " << before << " to " << after;
}

TEST(ClockTest, ABackendReplacesTheClockAndNullptrRestoresIt) {
    const ClockBackend* previous = SetClockBackend(&kFixedClock);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(ClockMilliseconds(), 4294967290u);
    EXPECT_EQ(SetClockBackend(nullptr), &kFixedClock);
    const uint32_t before = MonotonicMilliseconds();
    EXPECT_LE(static_cast<uint32_t>(ClockMilliseconds() - before), 1000u);
}

} // namespace
