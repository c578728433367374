// The frame gate: at most one frame per 0.03 s, the P pause that neither draws nor presents,
// and a delta that survives a wrap.
#include "game/game.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/frame_tick.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint32_t g_now = 0;
int g_updates = 0;
int g_draws = 0;
int g_presents = 0;

uint32_t FakeNow() {
    return g_now;
}
void CountUpdate() {
    ++g_updates;
}
void CountDraw() {
    ++g_draws;
}
void CountPresent(WindowHandle*) {
    ++g_presents;
}

class FrameGateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousClock_ = SetClockSource(FakeNow);
        SetFrameSteps(CountUpdate, CountDraw);
        previousPresent_ = SetPresentObserver(CountPresent);
        ResetObjects(g_game);
        g_game.paused = false;
        g_game.keys[VK_P] = 0;
        g_updates = g_draws = g_presents = 0;
        Start(1000);
    }
    void TearDown() override {
        SetFrameSteps(nullptr, nullptr);
        SetPresentObserver(previousPresent_);
        SetClockSource(previousClock_);
        g_game.running = false;
    }
    void Start(uint32_t ms) {
        g_now = ms;
        g_game.running = true;
        ResetFrameClock(g_game);
    }
    void TickAt(uint32_t ms) {
        g_now = ms;
        FrameTick();
    }

    ClockSource previousClock_ = nullptr;
    PresentObserver previousPresent_ = nullptr;
};

TEST_F(FrameGateTest, CallBeforeTheGateOnlyUpdatesTheDelta) {
    TickAt(1029);
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(g_draws, 0);
    EXPECT_EQ(g_presents, 0);
    EXPECT_FLOAT_EQ(g_game.frameDelta, 0.029f);
    TickAt(1031);
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_presents, 1);
    EXPECT_FLOAT_EQ(g_game.frameDelta, 0.031f);
}

TEST_F(FrameGateTest, ExactlyThirtyMillisecondsPasses) {
    TickAt(1030);
    EXPECT_EQ(g_updates, 1);
}

TEST_F(FrameGateTest, NotRunningDoesNothing) {
    g_game.running = false;
    TickAt(5000);
    EXPECT_EQ(g_updates, 0);
}

TEST_F(FrameGateTest, PauseFreezesFramesAndFirstFrameAfterHasOneGateOfDelta) {
    g_game.keys[VK_P] = 1;
    TickAt(1030);
    EXPECT_TRUE(g_game.paused);
    EXPECT_EQ(g_game.keys[VK_P], 0) << "the toggle consumes the key-down entry";
    EXPECT_EQ(g_updates, 0);
    uint32_t t = 1030;
    for (int i = 0; i < 200; ++i) {
        t += 30;
        TickAt(t);
    }
    // The frozen frame stays on screen: nothing is simulated, drawn or swapped.
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(g_draws, 0);
    EXPECT_EQ(g_presents, 0);
    g_game.keys[VK_P] = 1;
    TickAt(t + 30);
    EXPECT_FALSE(g_game.paused);
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_presents, 1);
    EXPECT_NEAR(g_game.frameDelta, 0.03f, 1e-6f);
}

TEST_F(FrameGateTest, HeldPauseKeyTogglesOnEveryRepeatThatReachesAGate) {
    bool expected = false;
    for (uint32_t t = 1030; t <= 1300; t += 30) {
        g_game.keys[VK_P] = 1; // auto-repeat sets the entry again
        TickAt(t);
        expected = !expected;
        EXPECT_EQ(g_game.paused, expected) << "at " << t;
    }
}

TEST_F(FrameGateTest, DeltaStaysSoundAcrossAClockWrap) {
    Start(0xFFFFFFF0u); // 16 ms before the 32-bit counter wraps
    TickAt(14);         // 30 ms later, after the wrap
    EXPECT_EQ(g_updates, 1);
    EXPECT_NEAR(g_game.frameDelta, 0.03f, 1e-6f);
}

TEST_F(FrameGateTest, DeltaKeepsMillisecondResolutionAfterDaysOfUptime) {
    const uint32_t threeDays = 3u * 24u * 3600u * 1000u;
    Start(threeDays);
    TickAt(threeDays + 31);
    EXPECT_EQ(g_updates, 1);
    EXPECT_FLOAT_EQ(g_game.frameDelta, 0.031f);
}

TEST_F(FrameGateTest, NextFrameWaitCountsDownToTheGate) {
    g_now = 1010;
    EXPECT_EQ(MillisecondsUntilNextFrame(g_game), 20u);
    g_now = 1045;
    EXPECT_EQ(MillisecondsUntilNextFrame(g_game), 0u);
}

} // namespace
