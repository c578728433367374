// The frame gate: at most one frame per 0.03 s, the P pause that draws its frame once with the
// strip saying so, the freeze without the focus that neither draws nor presents, and a delta
// that survives a wrap.
#include "game/frame_clock.h"
#include "game/game.h"
#include "game/match.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/gamepad_backend.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "shell/frame_skip.h"
#include "shell/frame_steps_backend.h"
#include "shell/frame_tick.h"
#include "shell/strip_overlay.h"
#include "shell/wnd_proc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

uint32_t g_now = 0;
int g_updates = 0;
int g_draws = 0;
int g_presents = 0;
float g_deltaSeen = 0.0f;

uint32_t FakeNow() {
    return g_now;
}
constexpr ClockBackend kFakeClock{FakeNow};
PlayerInput g_inputSeen{};
bool g_startRound = false;
MatchFrame CountUpdate(const PlayerInput& input) {
    ++g_updates;
    g_deltaSeen = g_game.frameDelta;
    g_inputSeen = input;
    if (g_startRound) {
        g_now += 5; // the frame's own work takes time before the round starts
    }
    return MatchFrame{g_startRound};
}
void CountDraw() {
    ++g_draws;
}
constexpr FrameSteps kCountingSteps{CountUpdate, CountDraw};
void CountPresent(WindowHandle*) {
    ++g_presents;
}
void NoPointer(WindowHandle*, int* x, int* y) {
    *x = *y = 0;
}
constexpr WindowBackend kCountingScreen{CountPresent, NoPointer};
// The frame tick reads the pad every frame: none here, whatever the machine has plugged in.
bool NoPad(GamepadReading*) {
    return false;
}
bool NoRumble(uint16_t, uint16_t, uint32_t) {
    return false;
}
const GamepadBackend kNoPad{NoPad, NoRumble};

class FrameGateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousClock_ = SetClockBackend(&kFakeClock);
        SetFrameSteps(&kCountingSteps);
        previousWindow_ = SetWindowBackend(&kCountingScreen);
        previousPad_ = SetGamepadBackend(&kNoPad);
        ResetObjects(g_game);
        // ResetObjects leaves the load results alone; an earlier test may have left any.
        for (Model& model : g_game.models) {
            model.loaded = 0;
        }
        g_game.paused = false;
        g_game.focusFrozen = false;
        g_playerInput = PlayerInput{};
        g_updates = g_draws = g_presents = 0;
        g_startRound = false;
        // As in a fresh process: nothing drawn yet, so the first frame that runs is drawn
        // whatever an earlier test left in the frame skip's memory.
        RedrawNextFrame();
        ResetStripOverlay();
        Start(1000);
    }
    void TearDown() override {
        SetFrameSteps(nullptr);
        SetWindowBackend(previousWindow_);
        SetGamepadBackend(previousPad_);
        SetClockBackend(previousClock_);
        g_game.running = false;
        g_game.focusFrozen = false;
        g_playerInput = PlayerInput{};
    }
    void Start(uint32_t ms) {
        g_now = ms;
        g_game.running = true;
        ResetFrameClock(g_game, g_now);
    }
    void TickAt(uint32_t ms) {
        g_now = ms;
        FrameTick();
    }

    const ClockBackend* previousClock_ = nullptr;
    const WindowBackend* previousWindow_ = nullptr;
    const GamepadBackend* previousPad_ = nullptr;
};

TEST_F(FrameGateTest, AStallReachesTheMatchAsAQuarterSecondFrameAtMost) {
    struct Case {
        uint32_t elapsedMs;
        float deltaSeen;
    };
    // Every frame up to the bound is seen exactly as measured; a 10.2 s stall (the process
    // stopped and continued) is cut to the bound.
    const Case cases[] = {{30, 0.03f},  {100, 0.1f},  {249, 0.249f},
                          {250, 0.25f}, {251, 0.25f}, {10200, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        Start(1000);
        g_updates = 0;
        TickAt(1000 + c.elapsedMs);
        ASSERT_EQ(g_updates, 1);
        EXPECT_EQ(g_deltaSeen, c.deltaSeen);
        // The clock still moves to now: the next frame counts from the end of the stall.
        TickAt(1000 + c.elapsedMs + 30);
        EXPECT_EQ(g_deltaSeen, 0.03f);
    }
}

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
    g_playerInput.pause = true;
    TickAt(1030);
    EXPECT_TRUE(g_game.paused);
    EXPECT_FALSE(g_playerInput.pause) << "the toggle takes the pause out of the input";
    EXPECT_EQ(g_updates, 0);
    // The frame the pause stopped at is drawn once more, for the strip to say so.
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_presents, 1);
    ASSERT_NE(StripOverlayText(g_game), nullptr);
    EXPECT_EQ(std::string(StripOverlayText(g_game)), kPausedText);
    uint32_t t = 1030;
    for (int i = 0; i < 200; ++i) {
        t += 30;
        TickAt(t);
    }
    // Then it stays on screen: nothing is simulated, drawn or swapped.
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_presents, 1);
    g_playerInput.pause = true;
    TickAt(t + 30);
    EXPECT_FALSE(g_game.paused);
    EXPECT_EQ(StripOverlayText(g_game), nullptr) << "the match's own strip is back";
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_draws, 2);
    EXPECT_EQ(g_presents, 2);
    EXPECT_NEAR(g_game.frameDelta, 0.03f, 1e-6f);
}

// The window's focus, as the window procedure hears of it, stops the match the way P does,
// whether or not the player had paused it too; a pause made with P outlasts the freeze.
TEST_F(FrameGateTest, FocusLossFreezesLikeAPauseAndLeavesAPauseMadeWithPAlone) {
    for (const bool pausedFirst : {false, true}) {
        SCOPED_TRACE(pausedFirst ? "paused with P first" : "playing");
        Start(1000);
        g_game.paused = false;
        g_updates = g_draws = g_presents = 0;
        RedrawNextFrame();
        TickAt(1030);
        ASSERT_EQ(g_updates, 1);
        if (pausedFirst) {
            g_playerInput.pause = true;
            TickAt(1060);
            ASSERT_TRUE(g_game.paused);
        }
        // A pause made with P drew its frame once, saying so; a freeze draws nothing.
        const int pauseFrames = pausedFirst ? 1 : 0;
        WndProc(nullptr, WM_KILLFOCUS, 0, 0);
        EXPECT_TRUE(g_game.focusFrozen);
        uint32_t t = 1060;
        for (int i = 0; i < 100; ++i) {
            t += 30;
            TickAt(t);
        }
        EXPECT_EQ(g_updates, 1) << "no simulation without the focus";
        EXPECT_EQ(g_draws, 1 + pauseFrames);
        EXPECT_EQ(g_presents, 1 + pauseFrames);
        EXPECT_EQ(StripOverlayText(g_game) != nullptr, pausedFirst)
            << "only a pause made with P says so";
        WndProc(nullptr, WM_SETFOCUS, 0, 0);
        EXPECT_FALSE(g_game.focusFrozen);
        t += 30;
        TickAt(t);
        if (pausedFirst) {
            EXPECT_EQ(g_updates, 1) << "the focus back does not undo P";
            EXPECT_TRUE(g_game.paused);
            g_playerInput.pause = true;
            t += 30;
            TickAt(t);
        }
        EXPECT_FALSE(g_game.paused);
        EXPECT_EQ(g_updates, 2);
        EXPECT_EQ(g_draws, 2 + pauseFrames);
        EXPECT_NEAR(g_deltaSeen, 0.03f, 1e-6f) << "one gate, not the length of the freeze";
    }
}

// A switch to or from full screen, or the player resizing the window, loses the window's
// picture; a paused match would show nothing until it runs again.
TEST_F(FrameGateTest, AResizeDuringAPauseDrawsThePausedFrameAgainAndMovesNothing) {
    WndProc(nullptr, WM_SIZE, 0, 0);
    EXPECT_EQ(g_draws, 0) << "a running match draws it with its next frame";
    g_playerInput.pause = true;
    TickAt(1030);
    ASSERT_TRUE(g_game.paused);
    const int drawsBefore = g_draws;
    WndProc(nullptr, WM_SIZE, 0, 0);
    const int drawsAfter = g_draws;
    EXPECT_GT(drawsAfter, drawsBefore);
    EXPECT_EQ(g_presents, drawsAfter) << "every frame drawn is shown";
    EXPECT_EQ(g_updates, 0);
    EXPECT_TRUE(g_game.paused);
    TickAt(1060);
    EXPECT_EQ(g_draws, drawsAfter) << "the pause goes on";
}

// An expose (another window dragged over the picture) or a resize loses the picture of a match
// that stands still, paused with P or without the focus; no frame would bring it back.
TEST_F(FrameGateTest, ExposeOrResizeOfAFrozenMatchDrawsItAgainAndMovesNothing) {
    struct Case {
        const char* name;
        uint32_t message;
        bool paused;
        bool focusLost;
    };
    const Case cases[] = {
        {"expose, paused", WM_PAINT, true, false},
        {"expose, without the focus", WM_PAINT, false, true},
        {"expose, paused and without the focus", WM_PAINT, true, true},
        {"resize, without the focus", WM_SIZE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1000);
        g_game.paused = false;
        g_updates = g_draws = g_presents = 0;
        TickAt(1030);
        ASSERT_EQ(g_updates, 1);
        if (c.paused) {
            g_playerInput.pause = true;
            TickAt(1060);
            ASSERT_TRUE(g_game.paused);
        }
        if (c.focusLost) {
            WndProc(nullptr, WM_KILLFOCUS, 0, 0);
        }
        const int drawsBefore = g_draws;
        WndProc(nullptr, c.message, 0, 0);
        EXPECT_EQ(g_draws, drawsBefore + 1) << "the frozen frame is drawn at once";
        EXPECT_EQ(g_presents, g_draws) << "every frame drawn is shown";
        EXPECT_EQ(g_updates, 1) << "nothing moves";
        TickAt(1090);
        EXPECT_EQ(g_draws, drawsBefore + 1) << "the freeze goes on";
        // Back to play, with the redraw the focus asks for made.
        WndProc(nullptr, WM_SETFOCUS, 0, 0);
        g_game.paused = false;
        TickAt(1120);
    }
}

TEST_F(FrameGateTest, HeldPauseKeyTogglesOnEveryRepeatThatReachesAGate) {
    bool expected = false;
    for (uint32_t t = 1030; t <= 1300; t += 30) {
        g_playerInput.pause = true; // auto-repeat sets it again
        TickAt(t);
        expected = !expected;
        EXPECT_EQ(g_game.paused, expected) << "at " << t;
    }
}

// The frame hands the match the input as the window procedure left it; a round started from
// the wait uses the kick up and restarts the frame clock, so the wait never reaches a delta.
TEST_F(FrameGateTest, TheMatchGetsTheHeldInputAndARoundStartUsesUpTheKick) {
    g_playerInput = PlayerInput{0.5f, -1.0f, true, false};
    TickAt(1030);
    ASSERT_EQ(g_updates, 1);
    EXPECT_EQ(g_inputSeen.steer, 0.5f);
    EXPECT_EQ(g_inputSeen.throttle, -1.0f);
    EXPECT_TRUE(g_inputSeen.kick);
    EXPECT_TRUE(g_playerInput.kick) << "a frame that starts no round leaves the kick held";

    g_startRound = true;
    g_now = 1060;
    FrameTick();
    EXPECT_FALSE(g_playerInput.kick) << "the round start used the kick up";
    EXPECT_EQ(g_playerInput.steer, 0.5f) << "and nothing else";
    EXPECT_EQ(g_game.lastFrameMs, 1065u) << "the frame clock restarted when the round did";
    g_startRound = false;
    g_now = 1080;
    EXPECT_EQ(MillisecondsUntilNextFrame(g_game), 15u);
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

// A frame that would show what the screen already shows is simulated but not drawn again.
class FrameSkipTest : public FrameGateTest {
  protected:
    void SetUp() override {
        FrameGateTest::SetUp();
        // The ball and the opponent loaded and no other model, whatever a test before left.
        for (Model& model : g_game.models) {
            model.loaded = 0;
        }
        g_game.models[kSlotBall].loaded = 1;
        g_game.models[kSlotOpponent].loaded = 2;
        g_game.hud.left = 0;
        g_game.hud.top = 0;
        g_game.hud.right = 4;
        g_game.hud.bottom = 2;
        g_game.hud.bits = hudPixels_;
        Frame(); // the skip now remembers this test's picture
        g_updates = g_draws = 0;
    }
    void TearDown() override {
        g_game.hud.bits = nullptr;
        FrameGateTest::TearDown();
    }
    // Runs the next frame and tells whether it was drawn.
    bool Frame() {
        const int before = g_draws;
        t_ += 30;
        TickAt(t_);
        return g_draws > before;
    }

    uint32_t t_ = 1000;
    uint8_t hudPixels_[4 * 2 * 3] = {};
};

TEST_F(FrameSkipTest, UnchangedFramesAreSimulatedButNotDrawn) {
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(g_updates, 2);
    EXPECT_NEAR(g_game.frameDelta, 0.03f, 1e-6f);
}

TEST_F(FrameSkipTest, AnyChangedInputDrawsTheFrameOnce) {
    struct Case {
        const char* what;
        void (*change)(uint8_t* hud);
    };
    const Case cases[] = {
        {"eye", [](uint8_t*) { g_game.eye.x += 0.001f; }},
        {"look-at point", [](uint8_t*) { g_game.lookAt.z -= 1.0f; }},
        {"up vector", [](uint8_t*) { g_game.up.y = 0.5f; }},
        {"ball moved", [](uint8_t*) { g_game.models[kSlotBall].transform[12] += 0.01f; }},
        {"opponent turned", [](uint8_t*) { g_game.models[kSlotOpponent].transform[0] = 0.5f; }},
        {"opponent hidden", [](uint8_t*) { g_game.models[kSlotOpponent].loaded = 0; }},
        {"one HUD pixel", [](uint8_t* hud) { hud[23] = 255; }},
    };
    for (const Case& c : cases) {
        c.change(hudPixels_);
        EXPECT_TRUE(Frame()) << c.what;
        EXPECT_FALSE(Frame()) << c.what << ": drawn once, then the same picture again";
    }
}

TEST_F(FrameSkipTest, EveryPixelOfAStripWithPaddedRowsCounts) {
    // 5 pixels are 15 bytes a row, padded to 16: the last pixel's blue byte is byte 30.
    uint8_t strip[16 * 2] = {};
    g_game.hud.right = 5;
    g_game.hud.bits = strip;
    EXPECT_TRUE(Frame()) << "a strip of another size";
    strip[30] = 255;
    EXPECT_TRUE(Frame()) << "the last pixel of the top row changed";
    EXPECT_FALSE(Frame());
    g_game.hud.bits = hudPixels_;
    g_game.hud.right = 4;
}

TEST_F(FrameSkipTest, ModelsThatAreNotDrawnDoNotCount) {
    g_game.models[kSlotSpare].transform[12] = 5.0f;
    g_game.models[kSlotField].transform[12] = 5.0f; // never loaded
    EXPECT_FALSE(Frame());
}

TEST_F(FrameSkipTest, ExposeAndResizeDrawTheNextFrame) {
    WndProc(nullptr, WM_PAINT, 0, 0);
    EXPECT_TRUE(Frame()) << "after an expose";
    WndProc(nullptr, WM_SIZE, 0, 0);
    EXPECT_TRUE(Frame()) << "after a resize";
    EXPECT_FALSE(Frame());
}

TEST_F(FrameSkipTest, ARestartedClockDrawsOnlyWhatChanged) {
    // As when play starts after the wait: the picture on the screen is still current.
    ResetFrameClock(g_game, g_now);
    EXPECT_FALSE(Frame()) << "the same picture is not drawn again";
    g_game.models[kSlotBall].transform[14] += 1.0f;
    ResetFrameClock(g_game, g_now);
    EXPECT_TRUE(Frame()) << "a changed picture is";
    EXPECT_EQ(g_updates, 2) << "both frames ran";
}

TEST_F(FrameSkipTest, RedrawAskedForDuringAPauseWaitsForTheFirstFrameAfterIt) {
    g_playerInput.pause = true;
    Frame();
    ASSERT_TRUE(g_game.paused);
    RedrawNextFrame();
    EXPECT_FALSE(Frame()) << "nothing is drawn while paused";
    g_playerInput.pause = true;
    EXPECT_TRUE(Frame());
}

} // namespace
