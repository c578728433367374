// The game pad as the game sees it, over a scripted pad: the stick scaled as the joystick's
// axes are, Start as P (read while paused, never without the focus), the pad taking the
// joystick's place, and the rumble each event of play asks for.
#include "game/ball.h"
#include "game/game.h"
#include "game/joystick_override.h"
#include "game/match.h"
#include "game/opponent.h"
#include "input/gamepad.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/gamepad.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/messages.h"
#include "shell/frame_steps_backend.h"
#include "shell/frame_tick.h"

#include "game_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A scripted pad and a scripted joystick stand in for the devices, and the tests check what the
// game makes of them: axis values, keys, the pause and rumbles. The shared state is g_pad: a test
// sets plugged and reading, a poll fetches them through ScriptedRead, and the game's rumble
// requests come back through ScriptedRumble. GamepadTest installs both backends after the base
// set-up and restores the previous ones before the base tear-down. GamepadFrameTest adds a clock
// that moves by hand and counted frame steps, so that FrameTick can run whole frames without
// drawing.
struct ScriptedPad {
    bool plugged;
    GamepadReading reading;
    // Counts unplugged reads too, so an unchanged count proves that nothing polled the pad.
    int reads;
    struct Rumble {
        uint16_t low, high;
        uint32_t milliseconds;
    };
    std::vector<Rumble> rumbles;
};
ScriptedPad g_pad;

// Without a pad the caller's reading is left untouched and only the false result tells.
bool ScriptedRead(GamepadReading* reading) {
    ++g_pad.reads;
    if (g_pad.plugged) {
        *reading = g_pad.reading;
    }
    return g_pad.plugged;
}
// A request is recorded even while unplugged, so a count that stays the same means the game did
// not ask, not that the pad refused.
bool ScriptedRumble(uint16_t low, uint16_t high, uint32_t milliseconds) {
    g_pad.rumbles.push_back({low, high, milliseconds});
    return g_pad.plugged;
}
const GamepadBackend kScriptedPad{ScriptedRead, ScriptedRumble};

int g_stickReads = 0;
uint32_t StickCaps(uint32_t, JoystickCaps* caps) {
    *caps = JoystickCaps{};
    // With the axes reaching up to 65535, the position 0 that StickPosition reports is the low
    // end, -1 once scaled.
    caps->xMax = caps->yMax = 65535;
    return kJoystickNoError;
}
uint32_t StickPosition(uint32_t, JoystickPosition* position) {
    ++g_stickReads;
    position->xPos = 0;
    position->yPos = 0;
    position->buttons = 0;
    return kJoystickNoError;
}
const JoystickBackend kScriptedStick{StickCaps, StickPosition};

class GamepadTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // g_pad is global, so each test starts again from a plugged, centred pad with no reads and
        // no rumbles.
        g_pad = ScriptedPad{true, {0, 0, false, false}, 0, {}};
        g_stickReads = 0;
        previousPad_ = SetGamepadBackend(&kScriptedPad);
        previousStick_ = SetJoystickBackend(&kScriptedStick);
        g_game.gamepad = GamepadState{};
    }
    void TearDown() override {
        SetJoystickBackend(previousStick_);
        SetGamepadBackend(previousPad_);
        g_game.gamepad = GamepadState{};
        // A test may have opened the scripted stick; its state must not outlive the backend it was
        // opened on.
        g_game.joystick = JoystickState{};
        GameFixture::TearDown();
    }

    const GamepadBackend* previousPad_ = nullptr;
    const JoystickBackend* previousStick_ = nullptr;
};

TEST_F(GamepadTest, TheStickIsScaledAsTheJoysticksAxesAre) {
    struct Case {
        int16_t value;
        float expected;
    };
    // The value is shifted by 32768 into 0..65535 and then spread over -1..1: 8192 becomes 40960,
    // and 40960 / 65535 * 2 - 1 is about 0.25002. The range has no middle step, so -1 and 0 land
    // just below and just above zero.
    const Case cases[] = {
        {-32768, -1.0f},
        {32767, 1.0f},
        {-1, static_cast<float>(32767.0 / 65535.0 * 2.0 - 1.0)}, // centred: just either side
        {0, static_cast<float>(32768.0 / 65535.0 * 2.0 - 1.0)},
        {8192, static_cast<float>(40960.0 / 65535.0 * 2.0 - 1.0)},
    };
    GamepadState pad{};
    for (const Case& c : cases) {
        g_pad.reading.leftX = c.value;
        g_pad.reading.leftY = c.value;
        ASSERT_TRUE(GamepadPoll(pad));
        EXPECT_EQ(pad.x, c.expected) << c.value;
        EXPECT_EQ(pad.y, c.expected) << c.value;
    }
    // pad still holds the last case, 8192; 0.25 is the throttle PlacePlayer uses for a standstill.
    EXPECT_NEAR(pad.y, 0.25f, 1e-4f) << "a quarter of the way down: the craft all but stands";
}

TEST_F(GamepadTest, OnlyAStartGoingDownCountsAsAPressAndUnpluggingForgetsIt) {
    struct Step {
        bool plugged, start;
        bool present, pressed;
    };
    // Start is still down when the pad is pulled out in the sixth step and when it returns in the
    // seventh. The seventh counts as a new press because the unplugged poll dropped the held
    // state.
    const Step steps[] = {
        {true, false, true, false}, {true, true, true, true},   {true, true, true, false},
        {true, false, true, false}, {true, true, true, true},   {false, true, false, false},
        {true, true, true, true},   {true, false, true, false},
    };
    // One state serves all steps, since a press is told by comparing with the poll before.
    GamepadState pad{};
    int n = 0;
    for (const Step& s : steps) {
        g_pad.plugged = s.plugged;
        g_pad.reading.start = s.start;
        EXPECT_EQ(GamepadPoll(pad), s.present) << "step " << n;
        EXPECT_EQ(pad.present, s.present) << "step " << n;
        EXPECT_EQ(pad.startPressed, s.pressed) << "step " << n;
        ++n;
    }
}

TEST_F(GamepadTest, APadTakesTheJoysticksPlaceAndWithoutOneTheJoystickIsPolled) {
    Game& game = g_game;
    ASSERT_TRUE(JoystickOpen(game.joystick));
    g_stickReads = 0;
    g_pad.reading = {32767, -32768, true, false};
    PollGamepad(game, g_matchInput);
    ApplyJoystick(game, g_matchInput);
    EXPECT_EQ(g_matchInput.steer, 1.0f);
    EXPECT_EQ(g_matchInput.throttle, -1.0f);
    EXPECT_TRUE(g_matchInput.kick) << "a face button is space";
    EXPECT_EQ(g_stickReads, 0) << "the joystick is not asked while a pad is there";
    g_pad.reading.face = false;
    PollGamepad(game, g_matchInput);
    ApplyJoystick(game, g_matchInput);
    EXPECT_FALSE(g_matchInput.kick);

    g_pad.plugged = false;
    PollGamepad(game, g_matchInput);
    ApplyJoystick(game, g_matchInput);
    EXPECT_EQ(g_stickReads, 1);
    EXPECT_EQ(g_matchInput.steer, -1.0f) << "the joystick's x at its minimum";
}

uint32_t g_now = 1000;
uint32_t FakeNow() {
    return g_now;
}
constexpr ClockBackend kFakeNow{FakeNow};
int g_updates = 0;
MatchFrame CountUpdate(const PlayerInput&) {
    ++g_updates;
    return MatchFrame{false};
}
void NoDrawing() {}
constexpr FrameSteps kCountedFrames{CountUpdate, NoDrawing};

class GamepadFrameTest : public GamepadTest {
  protected:
    void SetUp() override {
        GamepadTest::SetUp();
        previousClock_ = SetClockBackend(&kFakeNow);
        SetFrameSteps(&kCountedFrames);
        g_updates = 0;
        g_game.running = true;
        g_game.paused = false;
        g_game.focusFrozen = false;
        g_game.lastFrameMs = g_now;
        g_playerInput = PlayerInput{};
    }
    void TearDown() override {
        g_game.running = false;
        g_playerInput = PlayerInput{};
        g_game.focusFrozen = false;
        SetFrameSteps(nullptr);
        SetClockBackend(previousClock_);
        GamepadTest::TearDown();
    }
    static void Frame() {
        g_now += 30;
        FrameTick();
    }
    const ClockBackend* previousClock_ = nullptr;
};

TEST_F(GamepadFrameTest, StartPausesAndResumesAndIsNotReadWithoutTheFocus) {
    Game& game = g_game;
    Frame();
    EXPECT_EQ(g_updates, 1);
    g_pad.reading.start = true;
    Frame();
    EXPECT_TRUE(game.paused);
    // The pause takes hold before the update of the very frame in which Start goes down.
    EXPECT_EQ(g_updates, 1);
    Frame();
    EXPECT_TRUE(game.paused) << "held, it toggled once";
    // A frame with Start up is needed, or the next one down would count as still held.
    g_pad.reading.start = false;
    Frame();
    g_pad.reading.start = true;
    Frame();
    EXPECT_FALSE(game.paused) << "read while paused: Start is the way out";
    EXPECT_EQ(g_updates, 2);
    g_pad.reading.start = false;
    Frame();

    game.focusFrozen = true;
    // Taken before Start goes down, so both frozen frames are covered by the comparison.
    const int reads = g_pad.reads;
    g_pad.reading.start = true;
    Frame();
    Frame();
    EXPECT_EQ(g_pad.reads, reads) << "the pad belongs to whatever has the focus";
    EXPECT_FALSE(game.paused);
}

// Which event asks for which rumble: the player's kicks (also the knock when both crafts are
// on the ball), a crash of the crafts and a goal for either side; the opponent's own shot is
// far from the player's hands.
TEST_F(GamepadTest, KicksCrashesAndGoalsRumbleThePad) {
    Game& game = g_game;
    game.matchState = kMatchPlaying;
    PollGamepad(game, g_matchInput);
    ASSERT_TRUE(game.gamepad.present);

    // The player's kick with space, then the knock off the opponent's ball.
    for (const int32_t opponentMode : {kOpponentChase, kOpponentDribble}) {
        PlacePlayer({0.0f, 1.0f, 0.0f}, 0.0f);
        game.lookAt = {0.0f, 1.0f, 1.0f};
        g_matchInput.kick = opponentMode == kOpponentChase;
        game.models[kSlotOpponent].motion = {0.0f, 1.0f, 3.0f};
        game.models[kSlotOpponent].loaded = opponentMode;
        PlaceBall({0.3f, 1.0f, 1.4f}, {0.0f, 0.0f, 0.0f});
        PlayerTouch(game, BallAt(), g_matchInput.kick);
    }
    g_matchInput.kick = false;
    ASSERT_EQ(g_pad.rumbles.size(), 2u);
    const ScriptedPad::Rumble kick = g_pad.rumbles[0];
    EXPECT_EQ(g_pad.rumbles[1].low, kick.low);
    EXPECT_EQ(g_pad.rumbles[1].milliseconds, kick.milliseconds);

    // The opponent's shot near the blue goal, the player far away.
    PlacePlayer({20.0f, 1.0f, -20.0f}, 0.0f);
    PlaceOpponent({0.0f, 1.0f, 21.0f}, 0.0f, kOpponentDribble);
    PlaceBall({0.0f, 1.0f, 22.0f}, {0.0f, 0.0f, 0.0f});
    OpponentStep(game, BallAt());
    ASSERT_EQ(SquaredLength(game.models[kSlotBall].motion), 64.0f) << "the opponent shot";
    ASSERT_EQ(g_pad.rumbles.size(), 2u) << "the opponent's shot";

    game.eye = {0.0f, 1.0f, 0.0f};
    game.models[kSlotOpponent].motion = {0.6f, 1.0f, 0.0f};
    CraftsCollision(game);
    ASSERT_EQ(g_pad.rumbles.size(), 3u) << "a crash";
    const ScriptedPad::Rumble crash = g_pad.rumbles[2];

    for (const float z : {-24.9f, 24.9f}) {
        game.matchState = kMatchPlaying;
        PlacePlayer({10.0f, 1.0f, 0.0f}, -1.57f);
        PlaceOpponent({-10.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        PlaceBall({0.0f, 1.0f, z}, {0.0f, 0.0f, z < 0.0f ? -8.0f : 8.0f});
        UpdateMatch(g_matchInput);
        EXPECT_EQ(game.matchState, kMatchReturning) << "a goal at " << z;
    }
    ASSERT_EQ(g_pad.rumbles.size(), 5u) << "a goal for either side";
    const ScriptedPad::Rumble goal = g_pad.rumbles[3];
    EXPECT_EQ(g_pad.rumbles[4].low, goal.low);

    EXPECT_GT(kick.high, kick.low) << "a kick is a tap of the light motor";
    EXPECT_GT(crash.low, crash.high) << "a crash is a blow of the heavy motor";
    EXPECT_GE(goal.low, crash.low) << "a goal is the strongest";
    EXPECT_GE(goal.high, kick.high);
    EXPECT_LT(kick.milliseconds, crash.milliseconds);
    EXPECT_LT(crash.milliseconds, goal.milliseconds) << "and the longest";
    EXPECT_LE(goal.milliseconds, 500u) << "every rumble is short";

    g_pad.plugged = false;
    PollGamepad(game, g_matchInput);
    game.eye = {0.0f, 1.0f, 0.0f};
    game.models[kSlotOpponent].motion = {0.6f, 1.0f, 0.0f};
    CraftsCollision(game);
    EXPECT_EQ(g_pad.rumbles.size(), 5u) << "no pad, no rumble";
}

} // namespace
