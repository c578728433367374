// The player's craft and the shared vector steps: throttle speeds, steering, the wall clamp
// with its slide, the one-turn angle correction and normalising.
#include "game/player_craft.h"

#include "game_fixture.h"

#include <cmath>

namespace {

// One input and expected result for WrapAngle, which rewrites its argument in place. The input
// therefore has to be copied before each call, and the kept original names the case in a failure
// message.
struct WrapCase {
    float in;
    float out;
};

TEST(WrapAngleTest, CorrectsByOneTurnOfTheDecimalConstants) {
    const WrapCase cases[] = {
        {-4.0f, 2.28318f},  // -4.0 + 6.28318
        {3.0f, 3.0f},       // inside: unchanged
        {10.0f, 3.71682f},  // one correction only, still outside
        {3.1415f, 3.1415f}, // just inside the upper end
        // The float nearest 3.14159 lies just above the double 3.14159, so both ends wrap.
        {3.14159f, -3.1415899f},
        {-3.14159f, 3.1415899f},
        {3.1416f, -3.1415801f},
    };
    for (const WrapCase& c : cases) {
        float a = c.in;
        WrapAngle(a);
        EXPECT_FLOAT_EQ(a, c.out) << "WrapAngle(" << c.in << ")";
    }
}

TEST(ClampToFieldTest, ClampsXAndZToTheFloat24Point6AndLeavesY) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // The last two rows sit on either side of the limit: the float just below 24.6f passes
    // unchanged, and the next float above it comes back to 24.6f. The comparison is exact, since a
    // clamped coordinate becomes the limit itself.
    const Case cases[] = {
        {{30.0f, 7.0f, -30.0f}, {24.6f, 7.0f, -24.6f}},
        {{-24.7f, -3.0f, 24.61f}, {-24.6f, -3.0f, 24.6f}},
        {{24.6f, 1.0f, -24.6f}, {24.6f, 1.0f, -24.6f}},
        {{24.599998f, 1.0f, 0.0f}, {24.599998f, 1.0f, 0.0f}},
        {{std::nextafter(24.6f, 30.0f), 1.0f, 0.0f}, {24.6f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vec3 v = c.in;
        ClampToField(v);
        EXPECT_EQ(v.x, c.out.x) << "x from " << c.in.x;
        EXPECT_EQ(v.y, c.out.y) << "y from " << c.in.y;
        EXPECT_EQ(v.z, c.out.z) << "z from " << c.in.z;
    }
}

TEST(NormalizeTest, UnitLengthOrZeroStaysZero) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // The zero vector has no direction, and dividing it by its length would give NaN, so it must
    // come back as it went in. The second row has length 5: 3 / 5 = 0.6 and 4 / 5 = 0.8.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, -2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vec3 v = c.in;
        Normalize(v);
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_FLOAT_EQ(v.z, c.out.z);
    }
}

class PlayerCraftTest : public GameFixture {};

TEST_F(PlayerCraftTest, ThrottleSetsTheSpeedAlongTheHeading) {
    struct Case {
        float throttle;
        float unitsPerSecond; // along facing; negative is backward
    };
    // The four rows lie on one line, speed = 3 * (0.25 - throttle): -1 gives 3 * 1.25 = 3.75 and 1
    // gives 3 * -0.75 = -2.25. Negative throttle drives forward, and a centred one still creeps
    // ahead at 0.75.
    const Case cases[] = {{-1.0f, 3.75f}, {0.0f, 0.75f}, {0.25f, 0.0f}, {1.0f, -2.25f}};
    for (const Case& c : cases) {
        // Each case starts from the origin again, so the distance covered in one second reads
        // directly as the speed.
        PlacePlayer({0.0f, 1.0f, 0.0f}, 0.0f); // faces +z
        g_matchInput.throttle = c.throttle;
        g_game.frameDelta = 0.025f;
        for (int frame = 0; frame < 40; ++frame) { // one second
            PlayerStep(g_game, g_matchInput);
        }
        EXPECT_NEAR(g_game.eye.z, c.unitsPerSecond, 1e-5f) << "throttle " << c.throttle;
        EXPECT_EQ(g_game.eye.x, 0.0f);
        EXPECT_EQ(g_game.eye.y, 1.0f);
        ExpectVec3Near(g_game.lookAt, {0.0f, 1.0f, g_game.eye.z + 1.0f}, 1e-6f, "lookAt");
    }
}

TEST_F(PlayerCraftTest, SteeringTurnsTwoRadiansPerSecondAndRightLowersTheHeading) {
    struct Case {
        float steer;
        float heading;
    };
    // Forty steps of 0.025 s make one second, so full steer ends 2 radians away and half steer 1
    // radian.
    const Case cases[] = {{1.0f, -2.0f}, {-1.0f, 2.0f}, {0.5f, -1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        PlacePlayer({0.0f, 1.0f, 0.0f}, 0.0f);
        g_matchInput.steer = c.steer;
        g_game.frameDelta = 0.025f;
        for (int frame = 0; frame < 40; ++frame) {
            PlayerStep(g_game, g_matchInput);
        }
        EXPECT_NEAR(g_game.heading, c.heading, 1e-5f) << "steer " << c.steer;
    }
}

TEST_F(PlayerCraftTest, HeadingIsNeverWrapped) {
    // One step adds 2 * 0.1 = 0.2 to 3.1. The sum 3.3 is past half a turn, where WrapAngle would
    // have given about -2.983.
    PlacePlayer({0.0f, 1.0f, 0.0f}, 3.1f);
    g_matchInput.steer = -1.0f;
    g_game.frameDelta = 0.1f;
    PlayerStep(g_game, g_matchInput);
    EXPECT_FLOAT_EQ(g_game.heading, 3.3f);
}

TEST_F(PlayerCraftTest, DrivingIntoAWallClampsOneCoordinateAndSlidesAlongIt) {
    // Heading 0.785398 faces +x and +z equally: x hits the wall at 24.6, z keeps moving.
    PlacePlayer({24.5f, 1.0f, 0.0f}, 0.785398f);
    // Full forward covers 3.75 * 0.1 = 0.375 units a step, or 0.2651651 on each axis. Unclamped, x
    // would reach 24.765.
    g_matchInput.throttle = -1.0f;
    g_game.frameDelta = 0.1f;
    PlayerStep(g_game, g_matchInput);
    EXPECT_EQ(g_game.eye.x, 24.6f);
    EXPECT_NEAR(g_game.eye.z, 0.2651651f, 1e-6f);
    // With x already at the wall, z still gains its full 0.2651651, so the wall takes no speed
    // from the slide.
    PlayerStep(g_game, g_matchInput);
    EXPECT_EQ(g_game.eye.x, 24.6f);
    EXPECT_NEAR(g_game.eye.z, 0.5303302f, 1e-6f);
    // The view still looks one unit ahead, beyond the clamp line.
    EXPECT_NEAR(g_game.lookAt.x, 24.6f + 0.7071068f, 1e-6f);
}

TEST_F(PlayerCraftTest, EyeIsHeldAtHeightOne) {
    PlacePlayer({0.0f, 3.0f, 0.0f}, 0.0f);
    PlayerStep(g_game, g_matchInput);
    EXPECT_EQ(g_game.eye.y, 1.0f);
    EXPECT_EQ(g_game.lookAt.y, 1.0f);
}

} // namespace
