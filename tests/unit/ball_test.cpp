// The ball: goals and bounces at the walls with their strict comparisons, the player's carry,
// kick and knock (last in the frame, so they override the opponent's), the sound each of them
// plays at the ball, the slow-down of a free ball and the kick-off drift.
#include "game/ball.h"
#include "game/match.h"

#include "game_fixture.h"

#include <string>
#include <vector>

namespace {

class BallTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_game.matchState = kMatchPlaying;
        // Both crafts well away from the ball, the player at a standstill.
        PlacePlayer({10.0f, 1.0f, 0.0f}, -1.57f);
        PlaceOpponent({-10.0f, 1.0f, 20.0f}, 0.0f, kOpponentChase);
    }
};

struct WallCase {
    const char* name;
    Vec3 position;
    Vec3 velocity;
    int32_t redGoals;
    int32_t blueGoals;
    MatchState state;
    Vec3 positionAfter;
    Vec3 velocityAfter; // after the frame's damping of 0.985
    const char* hudText;
    std::vector<std::string> sounds;
};

TEST_F(BallTest, OneFrameAtTheWallsAndGoalLines) {
    const WallCase cases[] = {
        {"through the RED goal",
         {0.0f, 1.0f, -24.9f},
         {0.0f, 0.0f, -8.0f},
         1,
         0,
         kMatchReturning,
         {0.0f, 1.0f, -25.14f}, // rolls on behind the line
         {0.0f, 0.0f, -7.88f},
         "RED: 1   BLUE: 0",
         {"score at the ball"}},
        {"at the RED goal post x = 1 it bounces",
         {1.0f, 1.0f, -24.9f},
         {0.0f, 0.0f, -8.0f},
         0,
         0,
         kMatchPlaying,
         {1.0f, 1.0f, -25.0f},
         {0.0f, 0.0f, 7.88f},
         "",
         {"bounce at the ball"}},
        {"through the BLUE goal",
         {0.5f, 1.0f, 24.9f},
         {0.0f, 0.0f, 8.0f},
         0,
         1,
         kMatchReturning,
         {0.5f, 1.0f, 25.14f},
         {0.0f, 0.0f, 7.88f},
         "RED: 0   BLUE: 1",
         {"score at the ball"}},
        {"at the BLUE goal post x = -1 it bounces",
         {-1.0f, 1.0f, 24.9f},
         {0.0f, 0.0f, 8.0f},
         0,
         0,
         kMatchPlaying,
         {-1.0f, 1.0f, 25.0f},
         {0.0f, 0.0f, -7.88f},
         "",
         {"bounce at the ball"}},
        {"the corner: x wall first, then the z wall outside the mouth",
         {-25.5f, 1.0f, -25.5f},
         {-1.0f, 0.0f, -1.0f},
         0,
         0,
         kMatchPlaying,
         {-25.0f, 1.0f, -25.0f},
         {0.985f, 0.0f, 0.985f},
         "",
         {"bounce at the ball", "bounce at the ball"}},
        {"the side wall x = +25",
         {24.9f, 1.0f, 5.0f},
         {8.0f, 0.0f, 0.0f},
         0,
         0,
         kMatchPlaying,
         {25.0f, 1.0f, 5.0f},
         {-7.88f, 0.0f, 0.0f},
         "",
         {"bounce at the ball"}},
        {"exactly on the goal line is not a goal",
         {0.0f, 1.0f, -25.0f},
         {0.0f, 0.0f, 0.0f},
         0,
         0,
         kMatchPlaying,
         {0.0f, 1.0f, -25.0f},
         {0.0f, 0.0f, 0.0f},
         "",
         {}},
    };
    for (const WallCase& c : cases) {
        SetUp();
        PlaceBall(c.position, c.velocity);
        UpdateMatch(g_matchInput);
        EXPECT_EQ(g_game.score[0], c.redGoals) << c.name;
        EXPECT_EQ(g_game.score[1], c.blueGoals) << c.name;
        EXPECT_EQ(g_game.matchState, c.state) << c.name;
        ExpectVec3Near(BallAt(), c.positionAfter, 1e-5f, c.name);
        ExpectVec3Near(g_game.models[kSlotBall].motion, c.velocityAfter, 1e-5f, c.name);
        EXPECT_EQ(std::string(g_game.hud.text), c.hudText) << c.name;
        EXPECT_EQ(SoundsPlayed(), c.sounds) << c.name;
    }
}

TEST_F(BallTest, BallIsHeldAtHeightOneDuringPlay) {
    PlaceBall({0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    UpdateMatch(g_matchInput);
    EXPECT_EQ(BallAt().y, 1.0f);
}

struct TouchCase {
    const char* name;
    Vec3 ballNow;
    bool space;
    int32_t opponentMode;
    Vec3 positionAfter;
    Vec3 velocityAfter;
    std::vector<std::string> sounds;
};

TEST_F(BallTest, PlayersTouchCarriesKicksOrKnocks) {
    // Eye at the origin facing +z: the touch zone is the unit disc around (0, 1, 1). The
    // opponent's next position is (0, 1, 3), so the crafts' midpoint is (0, 1, 1.5).
    const TouchCase cases[] = {
        {"carried toward the nose",
         {0.3f, 1.0f, 1.4f},
         false,
         kOpponentChase,
         {0.228f, 1.0f, 1.304f},
         {0.0f, 0.0f, 0.0f},
         {}},
        {"space kicks it away from the eye",
         {0.3f, 1.0f, 1.4f},
         true,
         kOpponentChase,
         {0.5095291f, 1.0f, 2.3778026f},
         {1.6762329f, 0.0f, 7.8224201f},
         {"shoot at the ball"}},
        {"space wins over the opponent's carry",
         {0.3f, 1.0f, 1.4f},
         true,
         kOpponentDribble,
         {0.5095291f, 1.0f, 2.3778026f},
         {1.6762329f, 0.0f, 7.8224201f},
         {"shoot at the ball"}},
        {"touching the opponent's ball knocks it off the midpoint",
         {0.3f, 1.0f, 1.4f},
         false,
         kOpponentDribble,
         {1.2486833f, 1.0f, 1.0837722f},
         {7.5894663f, 0.0f, -2.5298221f},
         {"shoot at the ball"}},
        {"one unit from the nose is out of reach",
         {0.0f, 1.0f, 2.0f},
         true,
         kOpponentChase,
         {0.0f, 1.0f, 2.0f},
         {0.5f, 0.0f, 0.5f},
         {}},
    };
    for (const TouchCase& c : cases) {
        SetUp();
        PlacePlayer({0.0f, 1.0f, 0.0f}, 0.0f);
        g_game.lookAt = {0.0f, 1.0f, 1.0f};
        g_matchInput.kick = c.space;
        g_game.models[kSlotOpponent].motion = {0.0f, 1.0f, 3.0f};
        g_game.models[kSlotOpponent].loaded = c.opponentMode;
        PlaceBall(c.ballNow, {0.5f, 0.0f, 0.5f});
        PlayerTouch(g_game, c.ballNow, c.space);
        ExpectVec3Near(BallAt(), c.positionAfter, 1e-5f, c.name);
        ExpectVec3Near(g_game.models[kSlotBall].motion, c.velocityAfter, 1e-5f, c.name);
        EXPECT_EQ(SoundsPlayed(), c.sounds) << c.name;
    }
}

TEST_F(BallTest, KickStartsFromBallNowNotFromTheCarriedPosition) {
    SetPosition(g_game.models[kSlotBall].transform, {7.0f, 1.0f, 7.0f});
    KickBall(g_game, {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
    ExpectVec3Near(BallAt(), {0.0f, 1.0f, 3.0f}, 1e-6f, "position");
    ExpectVec3Near(g_game.models[kSlotBall].motion, {0.0f, 0.0f, 8.0f}, 1e-6f, "velocity");
}

TEST_F(BallTest, ThePlayersTouchOverridesTheOpponentsCarryOrShotOfTheSameFrame) {
    // A whole play frame: the opponent, facing +z, has the ball 1.3 ahead of its centre, and
    // the player stands still 1.5 to the ball's side, facing it, so both touch it this frame.
    struct Case {
        const char* name;
        float z; // of the opponent; the ball and the player are 1.3 further on
        bool space;
        Vec3 positionAfter;
        Vec3 velocityAfter; // after the frame's damping
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        // Kicked straight away from the eye, not carried toward the opponent's nose.
        {"space over the opponent's carry",
         0.0f,
         true,
         {-1.0f, 1.0f, 1.3f},
         {-7.88f, 0.0f, 0.0f},
         {"shoot at the ball"}},
        // Within five units of the goal the opponent shoots first; the player's kick follows.
        {"space over the opponent's shot",
         21.0f,
         true,
         {-1.0f, 1.0f, 22.3f},
         {-7.88f, 0.0f, 0.0f},
         {"shoot at the ball", "shoot at the ball"}},
        // Knocked off the midpoint (0.75, 1, 0.695) of the eye and the craft's position after
        // this frame's move, (0, 1, 0.09): not carried, and not off the craft's old position.
        {"a knock over the opponent's carry",
         0.0f,
         false,
         {-0.7783313f, 1.0f, 1.9278538f},
         {-6.1332507f, 0.0f, 4.9474888f},
         {"shoot at the ball"}},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceOpponent({0.0f, 1.0f, c.z}, 0.0f, kOpponentDribble);
        PlaceBall({0.0f, 1.0f, c.z + 1.3f}, {0.0f, 0.0f, 0.0f});
        PlacePlayer({1.5f, 1.0f, c.z + 1.3f}, -1.57f);
        g_matchInput.kick = c.space;
        UpdateMatch(g_matchInput);
        ExpectVec3Near(BallAt(), c.positionAfter, 1e-5f, c.name);
        ExpectVec3Near(g_game.models[kSlotBall].motion, c.velocityAfter, 1e-5f, c.name);
        EXPECT_EQ(SoundsPlayed(), c.sounds) << c.name;
        EXPECT_EQ(Mode(), kOpponentDribble) << c.name;
    }
}

TEST_F(BallTest, FreeBallAfterAKickTravelsAboutSixteenUnits) {
    PlaceBall({0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 8.0f});
    DampBall(g_game); // the kick frame ends with its damping
    for (int frame = 0; frame < 3000; ++frame) {
        IntegrateBall(g_game);
        DampBall(g_game);
    }
    // 0.03 * 7.88 / 0.015 = 15.76 units beyond the point it jumped to.
    EXPECT_NEAR(BallAt().z, -10.0f + 15.76f, 0.01f);
    EXPECT_LT(g_game.models[kSlotBall].motion.z, 1e-6f);
}

TEST(JitterTest, AddsAValueWithinTheRadiusToEachComponent) {
    MatchRandom random;
    SeedMatchRandom(random, 7);
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int draw = 0; draw < 20000; ++draw) {
        Vec3 v = {5.0f, -5.0f, 0.0f};
        Jitter(random, v, 2.0f);
        ASSERT_GE(v.x, 3.0f);
        ASSERT_LE(v.x, 7.0f);
        ASSERT_GE(v.y, -7.0f);
        ASSERT_LE(v.y, -3.0f);
        ASSERT_GE(v.z, -2.0f);
        ASSERT_LE(v.z, 2.0f);
        lowest = std::min(lowest, v.z);
        highest = std::max(highest, v.z);
    }
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 1.99f);
}

TEST(JitterTest, SameSeedSameDrift) {
    MatchRandom random;
    SeedMatchRandom(random, 42);
    Vec3 a = {0.0f, 0.0f, 0.0f};
    Jitter(random, a, 2.0f);
    SeedMatchRandom(random, 42);
    Vec3 b = {0.0f, 0.0f, 0.0f};
    Jitter(random, b, 2.0f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);
    EXPECT_NE(a.x, a.z) << "each component takes a fresh draw";
}

} // namespace
