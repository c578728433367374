// The platform joystick over SDL's own joystick layer, fed by a virtual device: ranges, axis
// scaling, buttons, the hat as point of view, and unplugging and plugging in again.
#include "input/joystick.h"
#include "platform/joystick.h"
#include "tests/backends/virtual_joystick.h"

#include <gtest/gtest.h>

namespace {

// Feeds a virtual SDL device with a chosen number of axes, buttons and hats to the platform
// joystick calls, and then to JoystickOpen and JoystickPoll above them. SDL's signed axis values
// come out of the platform layer as 0 to 65535, and JoystickPoll turns those into -1 to 1. The
// device is detached after each test, so the next one starts without it.
class JoystickDeviceTest : public ::testing::Test {
  protected:
    void TearDown() override { VirtualJoystickDetach(); }
    void Attach(int axes, int buttons, int hats) {
        if (!VirtualJoystickAttach(axes, buttons, hats)) {
            GTEST_SKIP() << "this SDL has no virtual joysticks";
        }
    }
};

TEST_F(JoystickDeviceTest, NoDeviceAnswersUnplugged) {
    JoystickCaps caps{};
    JoystickPosition position{};
    // The answers for an empty slot can be checked only when the machine has no joystick of its
    // own.
    if (JoystickGetCaps(0, &caps) == kJoystickNoError) {
        GTEST_SKIP() << "a real joystick is attached";
    }
    EXPECT_EQ(JoystickGetCaps(0, &caps), kJoystickErrorUnplugged);
    EXPECT_EQ(JoystickGetPosition(0, &position), kJoystickErrorUnplugged);
    EXPECT_EQ(JoystickGetCaps(1, &caps), kJoystickErrorParam);
}

TEST_F(JoystickDeviceTest, CapsReportFullRangesForTheAxesThatExist) {
    Attach(3, 12, 1);
    JoystickCaps caps{};
    ASSERT_EQ(JoystickGetCaps(0, &caps), kJoystickNoError);
    EXPECT_EQ(caps.xMin, 0u);
    EXPECT_EQ(caps.xMax, 65535u);
    EXPECT_EQ(caps.yMax, 65535u);
    // The axes are filled in the order x, y, R, U, so the third goes to R and z keeps a zero
    // range.
    EXPECT_EQ(caps.rMax, 65535u) << "the third axis is R";
    EXPECT_EQ(caps.uMax, 0u) << "no fourth axis";
    EXPECT_EQ(caps.zMax, 0u);
    EXPECT_EQ(caps.numButtons, 12u);

    JoystickState joystick{};
    ASSERT_TRUE(JoystickOpen(joystick));
    // R alone is not enough: the flag needs U as well, as the four-axis test below shows.
    EXPECT_FALSE(joystick.hasRUAxes);
}

TEST_F(JoystickDeviceTest, PositionsButtonsAndHat) {
    Attach(4, 3, 1);
    VirtualJoystickSetAxis(0, -32768);
    VirtualJoystickSetAxis(1, 32767);
    VirtualJoystickSetAxis(2, 0);
    VirtualJoystickSetAxis(3, -1);
    VirtualJoystickSetButton(0, true);
    VirtualJoystickSetButton(2, true);
    VirtualJoystickSetHat(0, 2 | 4); // right and down
    JoystickPosition position{};
    ASSERT_EQ(JoystickGetPosition(0, &position), kJoystickNoError);
    // The signed value is moved up by 32768: -32768 gives 0, 32767 gives 65535, 0 gives 32768 and
    // -1 gives 32767.
    EXPECT_EQ(position.xPos, 0u);
    EXPECT_EQ(position.yPos, 65535u);
    EXPECT_EQ(position.rPos, 32768u);
    EXPECT_EQ(position.uPos, 32767u);
    // One bit for each button held: button 0 is 1 and button 2 is 4, together 5.
    EXPECT_EQ(position.buttons, 0x5u);
    EXPECT_EQ(position.buttonNumber, 2u);
    EXPECT_EQ(position.pov, 13500u);

    struct HatCase {
        uint8_t bits;
        uint32_t pov;
    };
    // Hundredths of a degree, clockwise from up. Up with left must give 31500; averaging 0 and
    // 27000 would point to 13500, the opposite way.
    const HatCase hats[] = {{0, kJoystickPovCentered},
                            {1, 0},
                            {1 | 2, 4500},
                            {2, 9000},
                            {4, 18000},
                            {4 | 8, 22500},
                            {8, 27000},
                            {8 | 1, 31500}};
    for (const HatCase& c : hats) {
        VirtualJoystickSetHat(0, c.bits);
        ASSERT_EQ(JoystickGetPosition(0, &position), kJoystickNoError);
        EXPECT_EQ(position.pov, c.pov) << "hat bits " << int(c.bits);
    }

    JoystickState joystick{};
    ASSERT_TRUE(JoystickOpen(joystick));
    ASSERT_TRUE(JoystickPoll(joystick));
    EXPECT_EQ(joystick.x, -1.0f);
    EXPECT_EQ(joystick.y, 1.0f);
    EXPECT_TRUE(joystick.hasRUAxes);
    // Axis 3 at -1 became 32767, and 32767 * 2 / 65535 - 1 = -1 / 65535, about -0.0000153: so
    // small an offset is not rounded to 0.
    EXPECT_NEAR(joystick.u, -0.0000153f, 1e-7f);
}

TEST_F(JoystickDeviceTest, UnplugAndPlugInAgain) {
    Attach(2, 2, 0);
    JoystickState joystick{};
    ASSERT_TRUE(JoystickOpen(joystick));
    ASSERT_TRUE(JoystickPoll(joystick));
    // Without a hat the answer must be centered, since a plain 0 would mean up.
    EXPECT_EQ(joystick.pov, kJoystickPovCentered) << "no hat";

    VirtualJoystickDetach();
    EXPECT_FALSE(JoystickPoll(joystick));
    // A failed poll leaves the joystick marked as present, and the poll after plugging in again
    // succeeds without another JoystickOpen.
    EXPECT_TRUE(joystick.present);

    Attach(2, 2, 0);
    VirtualJoystickSetAxis(0, 32767);
    EXPECT_TRUE(JoystickPoll(joystick));
    EXPECT_EQ(joystick.x, 1.0f);
}

} // namespace
