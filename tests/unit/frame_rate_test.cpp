// The frame gate at each frame rate: the designed 0.03 s gate from the frame before, and the
// schedules of 60 a second and of a display's refresh, which keep their average, start afresh
// after a stall and when the frame clock is restarted.
#include "shell/frame_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A loop as the game's: it waits as long as the gate says, then runs a frame if the gate lets
// it through, the clock moving one millisecond at a time while it waits.
struct GateRun {
    int frames = 0;
    std::vector<uint32_t> intervals;
};

GateRun RunFor(FrameGate gate, uint32_t start, uint32_t milliseconds) {
    GateRun run;
    uint32_t last = start;
    for (uint32_t now = start; now - start < milliseconds; ++now) {
        if (FrameGateWaitMs(gate, last, now) > 0) {
            EXPECT_FALSE(FrameGatePasses(gate, last, now)) << now;
            continue;
        }
        EXPECT_TRUE(FrameGatePasses(gate, last, now)) << now;
        run.intervals.push_back(now - last);
        last = now;
        FrameGateRan(gate, now);
        ++run.frames;
    }
    return run;
}

TEST(FrameRateTest, EachRateKeepsItsPace) {
    struct Case {
        const char* name;
        FrameRate rate;
        uint32_t periodUs;
        int framesInTenSeconds;
        uint32_t shortest, longest; // ms between frames
    };
    const Case cases[] = {
        // The designed gate: 30 ms after the frame before, 333 frames in ten seconds.
        {"30", FrameRate::Gate30, 16667, 333, 30, 30},
        {"60", FrameRate::Gate60, kGate60PeriodUs, 600, 16, 17},
        {"a 144 Hz display", FrameRate::Display, 6944, 1440, 6, 7},
        {"a 75 Hz display", FrameRate::Display, 13333, 750, 13, 14},
    };
    // Also where the millisecond clock wraps during the run.
    for (const uint32_t start : {1000u, 4294962296u}) {
        for (const Case& c : cases) {
            const GateRun run = RunFor(FrameGateAt(c.rate, c.periodUs), start, 10000);
            EXPECT_NEAR(run.frames, c.framesInTenSeconds, 1) << c.name << " from " << start;
            ASSERT_FALSE(run.intervals.empty());
            for (const uint32_t interval : run.intervals) {
                EXPECT_GE(interval, c.shortest) << c.name;
                EXPECT_LE(interval, c.longest) << c.name;
            }
        }
    }
}

TEST(FrameRateTest, AScheduleStartsAfreshAfterAStallAndARestartedClock) {
    FrameGate gate = FrameGateAt(FrameRate::Gate60, kGate60PeriodUs);
    EXPECT_EQ(FrameGateWaitMs(gate, 1000, 1000), 16u);
    ASSERT_TRUE(FrameGatePasses(gate, 1000, 1016));
    FrameGateRan(gate, 1016);
    // A frame late by less than a period: the next one keeps the schedule.
    ASSERT_TRUE(FrameGatePasses(gate, 1016, 1040));
    FrameGateRan(gate, 1040);
    EXPECT_EQ(FrameGateWaitMs(gate, 1040, 1040), 10u) << "due at 1050, a third of a second in";
    // A stall: no frames are rushed to catch up; the next is a period after the late one.
    ASSERT_TRUE(FrameGatePasses(gate, 1040, 1500));
    FrameGateRan(gate, 1500);
    EXPECT_EQ(FrameGateWaitMs(gate, 1500, 1500), 16u);
    EXPECT_FALSE(FrameGatePasses(gate, 1500, 1510));
    // The frame clock restarted elsewhere (play starting): due a period after its new reading.
    EXPECT_EQ(FrameGateWaitMs(gate, 1505, 1505), 16u);
    EXPECT_FALSE(FrameGatePasses(gate, 1505, 1520));
    EXPECT_TRUE(FrameGatePasses(gate, 1505, 1521));
}

// The designed gate: 30 ms after the frame before, across a wrap of the clock too.
TEST(FrameRateTest, TheDesignedGateIsThirtyMillisecondsAfterTheFrameBefore) {
    FrameGate gate = FrameGateAt(FrameRate::Gate30, 0);
    EXPECT_EQ(gate.periodUs, kGate30PeriodUs);
    EXPECT_FALSE(FrameGatePasses(gate, 0, 29));
    EXPECT_TRUE(FrameGatePasses(gate, 0, 30));
    EXPECT_FALSE(FrameGatePasses(gate, 4294967290u, 23));
    EXPECT_TRUE(FrameGatePasses(gate, 4294967290u, 24));
    EXPECT_EQ(FrameGateWaitMs(gate, 100, 110), 20u);
    EXPECT_EQ(FrameGateWaitMs(gate, 100, 140), 0u);
}

} // namespace
