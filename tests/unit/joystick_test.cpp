// The joystick as the game sees it, over a scripted device: probing, the axis mapping,
// unplugging, and the per-frame override of the mouse and the space bar.
#include "game/game.h"
#include "game/joystick_override.h"
#include "game/player_input.h"
#include "input/joystick.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"

#include <gtest/gtest.h>

namespace {

// Tests the joystick code without hardware by installing a backend whose two functions answer from
// one shared record, g_stick. The fixture refills that record and swaps the backend in before each
// test, then puts the previous backend back afterwards. A test edits g_stick, opens the joystick
// and polls it, so edits made between those calls act like a device changing during play. The
// later fixture runs the same script through g_game.joystick to check how a reading replaces the
// player's input.
struct ScriptedStick {
    uint32_t capsResult;
    JoystickCaps caps;
    uint32_t positionResult;
    JoystickPosition position;
    // Counts reads even when they fail, so a test can tell whether the device was asked at all.
    int positionCalls;
};

ScriptedStick g_stick;

uint32_t ScriptedCaps(uint32_t, JoystickCaps* caps) {
    *caps = g_stick.caps;
    return g_stick.capsResult;
}

// Only the unplugged answer leaves the caller's record untouched; with any other result, errors
// included, the scripted reading is copied in.
uint32_t ScriptedPosition(uint32_t, JoystickPosition* position) {
    ++g_stick.positionCalls;
    if (g_stick.positionResult != kJoystickErrorUnplugged) {
        // Size and flags are the caller's request, not part of the reading. Without saving them
        // the copy would overwrite them with the script's zeros, and the checks for 52 and
        // kJoystickReturnAll after opening would fail.
        uint32_t size = position->size;
        uint32_t flags = position->flags;
        *position = g_stick.position;
        position->size = size;
        position->flags = flags;
    }
    return g_stick.positionResult;
}

const JoystickBackend kScripted{ScriptedCaps, ScriptedPosition};

// The minimums stay 0 from the empty initializer, so x, y, r and u each span 0 to 65535.
JoystickCaps FullRangeCaps() {
    JoystickCaps caps{};
    caps.xMax = caps.yMax = caps.rMax = caps.uMax = 65535;
    caps.numAxes = 4;
    caps.numButtons = 4;
    return caps;
}

class JoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_stick = ScriptedStick{kJoystickNoError, FullRangeCaps(), kJoystickNoError, {}, 0};
        g_stick.position.xPos = g_stick.position.yPos = 32768;
        g_stick.position.pov = kJoystickPovCentered;
        // The backend is global to the process, so the one it replaces is kept for TearDown to
        // restore.
        previous_ = SetJoystickBackend(&kScripted);
        joystick_ = JoystickState{};
    }
    void TearDown() override { SetJoystickBackend(previous_); }

    const JoystickBackend* previous_ = nullptr;
    JoystickState joystick_;
};

TEST_F(JoystickTest, OpenSetsUpTheReadingAndLeavesTheAxesToThePoll) {
    // Position 0 would map to -1, so an x still at 0 after opening shows that the mapping has not
    // run yet.
    g_stick.position.xPos = 0;
    ASSERT_TRUE(JoystickOpen(joystick_));
    EXPECT_TRUE(joystick_.present);
    EXPECT_TRUE(joystick_.lastPollOk);
    EXPECT_TRUE(joystick_.hasRUAxes);
    EXPECT_EQ(joystick_.id, 0u);
    EXPECT_EQ(joystick_.info.size, 52u);
    EXPECT_EQ(joystick_.info.flags, kJoystickReturnAll);
    EXPECT_EQ(joystick_.x, 0.0f) << "the first poll works out the axes";
    EXPECT_EQ(g_stick.positionCalls, 1);
}

struct AxisCase {
    uint32_t position, low, high;
    float expected;
};

// The mapping is (position - low) / (high - low) * 2 - 1. For 150 in 100..200 that is 50 / 100 * 2
// - 1 = 0, and for 300 it is 200 / 100 * 2 - 1 = 3.
TEST_F(JoystickTest, AxesMapTheirRangeOntoMinusOneToOne) {
    const AxisCase cases[] = {
        {0, 0, 65535, -1.0f},
        {65535, 0, 65535, 1.0f},
        {32767, 0, 65535, static_cast<float>(32767.0 / 65535.0 * 2.0 - 1.0)},
        {32768, 0, 65535, static_cast<float>(32768.0 / 65535.0 * 2.0 - 1.0)},
        {150, 100, 200, 0.0f},
        {300, 100, 200, 3.0f}, // beyond the range: no clamping
        // Below the minimum the difference wraps as an unsigned 32-bit number.
        {50, 100, 200, static_cast<float>(4294967246.0 / 100.0 * 2.0 - 1.0)},
    };
    for (const AxisCase& c : cases) {
        g_stick.caps.xMin = g_stick.caps.yMin = g_stick.caps.rMin = g_stick.caps.uMin = c.low;
        g_stick.caps.xMax = g_stick.caps.yMax = g_stick.caps.rMax = g_stick.caps.uMax = c.high;
        g_stick.position.xPos = g_stick.position.yPos = c.position;
        g_stick.position.rPos = g_stick.position.uPos = c.position;
        joystick_ = JoystickState{};
        ASSERT_TRUE(JoystickOpen(joystick_));
        ASSERT_TRUE(JoystickPoll(joystick_));
        // Compared exactly: the fractional expectations are worked out in double and rounded to
        // float once, so a mapping done in float throughout could differ in the last bit.
        EXPECT_EQ(joystick_.x, c.expected) << c.position << " in " << c.low << ".." << c.high;
        EXPECT_EQ(joystick_.y, c.expected) << c.position;
        EXPECT_EQ(joystick_.r, c.expected) << c.position;
        EXPECT_EQ(joystick_.u, c.expected) << c.position;
    }
}

// The span 65535 is odd, so no whole position maps to exactly 0: 32767 gives -1/65535 and 32768
// gives +1/65535, about 0.0000153 either way.
TEST_F(JoystickTest, ACentredStickSitsJustEitherSideOfZero) {
    for (uint32_t centre : {32767u, 32768u}) {
        g_stick.position.xPos = centre;
        ASSERT_TRUE(JoystickOpen(joystick_));
        ASSERT_TRUE(JoystickPoll(joystick_));
        EXPECT_NEAR(joystick_.x, centre == 32767u ? -0.0000153f : 0.0000153f, 1e-7f);
    }
}

TEST_F(JoystickTest, ButtonsAndPointOfViewArePassedOn) {
    g_stick.position.buttons = 0x5;
    g_stick.position.pov = 9000;
    ASSERT_TRUE(JoystickOpen(joystick_));
    ASSERT_TRUE(JoystickPoll(joystick_));
    EXPECT_EQ(joystick_.buttons, 0x5u);
    EXPECT_EQ(joystick_.pov, 9000u);
}

TEST_F(JoystickTest, AnAxisWithoutRangeMakesTheJoystickUnusable) {
    for (int axis = 0; axis < 2; ++axis) {
        g_stick.caps = FullRangeCaps();
        (axis == 0 ? g_stick.caps.xMax : g_stick.caps.yMax) = 0;
        joystick_ = JoystickState{};
        EXPECT_FALSE(JoystickOpen(joystick_)) << "axis " << axis;
        EXPECT_FALSE(joystick_.present);
        EXPECT_FALSE(JoystickPoll(joystick_));
    }
    // Opening gives up on the capabilities alone, before any position read, and polling a joystick
    // that is not present does not reach the device either.
    EXPECT_EQ(g_stick.positionCalls, 0);
}

TEST_F(JoystickTest, NoDeviceAtStartMeansNoJoystickForTheRun) {
    for (uint32_t result : {kJoystickErrorUnplugged, kJoystickErrorParam}) {
        g_stick.capsResult = result;
        joystick_ = JoystickState{};
        EXPECT_FALSE(JoystickOpen(joystick_));
        EXPECT_FALSE(joystick_.present);
    }
    // Now the capabilities succeed and only the first position read fails, which is enough for
    // opening to fail.
    g_stick.capsResult = kJoystickNoError;
    g_stick.positionResult = kJoystickErrorUnplugged;
    joystick_ = JoystickState{};
    EXPECT_FALSE(JoystickOpen(joystick_)) << "caps but unplugged at start";
    g_stick.positionResult = kJoystickNoError;
    EXPECT_FALSE(JoystickPoll(joystick_)) << "plugging it in later does not bring it back";
    EXPECT_FALSE(joystick_.lastPollOk);
}

// R and U stand or fall together: when either lacks a range, both read 0, though the one that
// still has its range would map 65535 to 1.
TEST_F(JoystickTest, RAndUWithoutRangeStayAtZero) {
    for (int axis = 0; axis < 2; ++axis) {
        g_stick.caps = FullRangeCaps();
        (axis == 0 ? g_stick.caps.rMax : g_stick.caps.uMax) = 0;
        g_stick.position.rPos = g_stick.position.uPos = 65535;
        joystick_ = JoystickState{};
        // Starts from a non-zero value, so the zeros checked below must have been written rather
        // than left over.
        joystick_.r = joystick_.u = 0.5f;
        ASSERT_TRUE(JoystickOpen(joystick_));
        EXPECT_FALSE(joystick_.hasRUAxes);
        ASSERT_TRUE(JoystickPoll(joystick_));
        EXPECT_EQ(joystick_.r, 0.0f);
        EXPECT_EQ(joystick_.u, 0.0f);
    }
}

TEST_F(JoystickTest, UnplugAndReplugDuringPlay) {
    ASSERT_TRUE(JoystickOpen(joystick_));
    g_stick.position.xPos = 65535;
    ASSERT_TRUE(JoystickPoll(joystick_));

    // A failed poll clears lastPollOk but not present, and it is present that lets a later poll
    // find the device again.
    g_stick.positionResult = kJoystickErrorUnplugged;
    EXPECT_FALSE(JoystickPoll(joystick_));
    EXPECT_FALSE(joystick_.lastPollOk);
    EXPECT_TRUE(joystick_.present) << "still polled every frame";
    EXPECT_EQ(joystick_.x, 1.0f) << "the last reading is kept";

    g_stick.positionResult = kJoystickNoError;
    g_stick.position.xPos = 0;
    EXPECT_TRUE(JoystickPoll(joystick_));
    EXPECT_TRUE(joystick_.lastPollOk);
    EXPECT_EQ(joystick_.x, -1.0f);
}

TEST_F(JoystickTest, AnyAnswerButUnpluggedCountsAsAReading) {
    ASSERT_TRUE(JoystickOpen(joystick_));
    g_stick.positionResult = kJoystickErrorParam; // the record is left as it was
    EXPECT_TRUE(JoystickPoll(joystick_));
    EXPECT_TRUE(joystick_.lastPollOk);
}

class ApplyJoystickTest : public JoystickTest {
  protected:
    void SetUp() override {
        JoystickTest::SetUp();
        // g_game outlives each test, so its joystick is reset here and again in TearDown to keep
        // an opened one from reaching other tests.
        g_game.joystick = JoystickState{};
    }
    void TearDown() override {
        g_game.joystick = JoystickState{};
        JoystickTest::TearDown();
    }
    // What the mouse and the space bar left behind.
    PlayerInput input_{0.5f, -0.25f, true, false};
};

// No poll is made here, so ApplyJoystick must take the reading itself: x becomes steer and y
// becomes throttle. Kick starts out true and still turns false, so the buttons replace the space
// bar rather than add to it.
TEST_F(ApplyJoystickTest, AWorkingJoystickOverridesMouseAndSpace) {
    g_stick.position.xPos = 0;
    g_stick.position.yPos = 65535;
    ASSERT_TRUE(JoystickOpen(g_game.joystick));
    ApplyJoystick(g_game, input_);
    EXPECT_EQ(input_.steer, -1.0f);
    EXPECT_EQ(input_.throttle, 1.0f);
    EXPECT_FALSE(input_.kick) << "no joystick button is down";

    // Bit 3 alone, the last of the four buttons, is enough to kick.
    g_stick.position.buttons = 0x8;
    ApplyJoystick(g_game, input_);
    EXPECT_TRUE(input_.kick);
}

TEST_F(ApplyJoystickTest, WithoutAReadingTheMouseAndKeyboardKeepTheirValues) {
    ApplyJoystick(g_game, input_); // never opened: not present
    EXPECT_EQ(input_.steer, 0.5f);
    EXPECT_EQ(input_.throttle, -0.25f);
    EXPECT_TRUE(input_.kick);

    // Opening has to come before the unplugging, since it would fail on an unplugged device and
    // only repeat the case above.
    ASSERT_TRUE(JoystickOpen(g_game.joystick));
    g_stick.positionResult = kJoystickErrorUnplugged;
    ApplyJoystick(g_game, input_);
    EXPECT_EQ(input_.steer, 0.5f);
    EXPECT_EQ(input_.throttle, -0.25f);
    EXPECT_TRUE(input_.kick);
}

} // namespace
