// The opponent craft: reaching the ball (strictly inside a squared distance of 1.25) and
// carrying it in the same frame, losing it, the defending point and the line where it starts,
// turning the short way round, shooting from close in, and the collision with its crash sound.
#include "game/opponent.h"

#include "game_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class OpponentTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlacePlayer({20.0f, 1.0f, -20.0f}, 0.0f); // far from everything
    }
    // The ball as the integration step leaves it.
    static Vec3 BallNow(Vec3 position) {
        PlaceBall(position, {0.0f, 0.0f, 0.0f});
        return position;
    }
};

TEST_F(OpponentTest, ReachingTheBallSwitchesToDribbleAndCarriesInTheSameFrame) {
    PlaceOpponent({0.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
    g_game.models[kSlotBall].motion = {1.0f, 0.0f, 1.0f};
    const Vec3 ballNow = {0.5f, 1.0f, 0.8f}; // squared distance 0.89 < 1.25
    SetPosition(g_game.models[kSlotBall].transform, ballNow);
    OpponentStep(g_game, ballNow);
    EXPECT_EQ(Mode(), kOpponentDribble);
    // The chase turned toward the ball (0.0335160); the carry pulls the ball toward the
    // nose start + (sin, 0, cos) of that heading, at 8 per second.
    ExpectVec3Near(BallAt(), {0.3880423f, 1.0f, 0.8478652f}, 1e-6f, "carried ball");
    ExpectVec3Near(g_game.models[kSlotBall].motion, {0.0f, 0.0f, 0.0f}, 0.0f, "ball velocity");
    // Then the dribble turned from that heading toward (0, 1, 25) and moved again from start.
    EXPECT_NEAR(g_game.opponentHeading, 0.0315050f, 1e-6f);
    ExpectVec3Near(OpponentAt(), {0.0028350f, 1.0f, 0.0899553f}, 1e-6f, "craft");
    ExpectVec3Near(g_game.models[kSlotOpponent].motion, OpponentAt(), 0.0f, "next position");
}

TEST_F(OpponentTest, ReachesTheBallOnlyStrictlyInsideASquaredDistanceOfOneAndAQuarter) {
    struct Case {
        Vec3 ball; // relative to the craft at (0, 1, 0) facing +z
        bool reaches;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.49f}, true}, // 1.2401
        {{1.0f, 0.0f, 0.5f}, false}, // exactly 1.25
        {{1.1f, 0.0f, 0.5f}, false}, // 1.46
        {{0.0f, 0.0f, 1.2f}, false}, // 1.44, though right by its nose
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceOpponent({0.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        const Vec3 ballNow = BallNow({c.ball.x, 1.0f, c.ball.z});
        g_game.models[kSlotBall].motion = {1.0f, 0.0f, 1.0f};
        OpponentStep(g_game, ballNow);
        const float d2 = c.ball.x * c.ball.x + c.ball.z * c.ball.z;
        EXPECT_EQ(Mode(), c.reaches ? kOpponentDribble : kOpponentChase) << d2;
        // Reaching it carries it in the same frame; short of it the ball rolls on untouched.
        EXPECT_EQ(g_game.models[kSlotBall].motion.x, c.reaches ? 0.0f : 1.0f) << d2;
        EXPECT_EQ(BallAt().x == ballNow.x, !c.reaches) << d2;
    }
}

TEST_F(OpponentTest, KeepsTheBallOnlyStrictlyInsideASquaredDistanceOfTwoFromItsNose) {
    struct Case {
        Vec3 ball; // relative to the nose, (0, 1, 1) for the craft at (0, 1, 0) facing +z
        bool kept;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.99f}, true},  // 1.9801
        {{1.0f, 0.0f, 1.0f}, false},  // exactly 2
        {{1.2f, 0.0f, -1.0f}, false}, // 2.44: between the square roots of 2 and 3
        {{0.0f, 0.0f, 1.6f}, false},  // 2.56, straight ahead
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceOpponent({0.0f, 1.0f, 0.0f}, 0.0f, kOpponentDribble);
        const Vec3 ballNow = BallNow({c.ball.x, 1.0f, 1.0f + c.ball.z});
        g_game.models[kSlotBall].motion = {1.0f, 0.0f, 1.0f};
        OpponentStep(g_game, ballNow);
        const float d2 = c.ball.x * c.ball.x + c.ball.z * c.ball.z;
        EXPECT_EQ(Mode(), c.kept ? kOpponentDribble : kOpponentChase) << d2;
        // A kept ball is carried; a lost one rolls on untouched.
        EXPECT_EQ(g_game.models[kSlotBall].motion.x, c.kept ? 0.0f : 1.0f) << d2;
    }
}

TEST_F(OpponentTest, LosingTheBallStandsStillForTheFrame) {
    PlaceOpponent({3.0f, 1.0f, 4.0f}, 0.5f, kOpponentDribble);
    const Matrix4 before = g_game.models[kSlotOpponent].transform;
    const Vec3 ballNow = BallNow({3.0f, 1.0f, 8.0f});
    g_game.models[kSlotBall].motion = {0.0f, 0.0f, 2.0f};
    OpponentStep(g_game, ballNow);
    EXPECT_EQ(Mode(), kOpponentChase);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(g_game.models[kSlotOpponent].transform.m[i], before.m[i]) << "element " << i;
    }
    EXPECT_EQ(g_game.opponentHeading, 0.5f);
    ExpectVec3Near(BallAt(), ballNow, 0.0f, "ball");
    EXPECT_EQ(g_game.models[kSlotBall].motion.z, 2.0f);
}

TEST_F(OpponentTest, ChaseHeadsForTheBallOrTheDefendingPoint) {
    struct Case {
        const char* name;
        Vec3 eye;
        float heading; // after one frame of 0.03 s from heading 0
    };
    // Opponent at (-5, 1, 0), ball at (5, 1, 0): squared distance 100.
    const Case cases[] = {
        // Player one unit from the ball (1 < 50): head for ((5 + 0) / 2, (-1 - 25) / 2).
        {"player close to the ball: defend", {5.0f, 1.0f, -1.0f}, 0.1570989f},
        // Player eight units from it (64 >= 50): chase the ball, straight along +x.
        {"player far from the ball: chase", {5.0f, 1.0f, -8.0f}, 0.0942478f},
    };
    for (const Case& c : cases) {
        SetUp();
        PlacePlayer(c.eye, 0.0f);
        PlaceOpponent({-5.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        OpponentStep(g_game, BallNow({5.0f, 1.0f, 0.0f}));
        EXPECT_EQ(Mode(), kOpponentChase) << c.name;
        EXPECT_NEAR(g_game.opponentHeading, c.heading, 1e-6f) << c.name;
    }
}

TEST_F(OpponentTest, DefendsOnlyWhenThePlayerIsStrictlyInsideHalfTheSquaredDistance) {
    struct Case {
        float eyeZ; // the player at (10, 1, eyeZ), the ball at (5, 1, 0)
        bool defends;
    };
    // The opponent at (-5, 1, 0) is 100 (squared) from the ball, so the line is at 50.
    const Case cases[] = {
        {-4.99f, true},  // 49.9001
        {-5.0f, false},  // exactly 50: not closer
        {-5.01f, false}, // 50.1001
    };
    for (const Case& c : cases) {
        SetUp();
        PlacePlayer({10.0f, 1.0f, c.eyeZ}, 0.0f);
        PlaceOpponent({-5.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        OpponentStep(g_game, BallNow({5.0f, 1.0f, 0.0f}));
        // From heading 0 one frame turns by the error x 0.06: toward the point halfway
        // between the player and (0, -25), or straight at the ball along +x.
        const float towardDefendingPoint =
            std::atan2(10.0f * 0.5f - -5.0f, (c.eyeZ - 25.0f) * 0.5f - 0.0f) * 0.06f;
        const float towardBall = 1.5707964f * 0.06f;
        EXPECT_NEAR(g_game.opponentHeading, c.defends ? towardDefendingPoint : towardBall, 1e-6f)
            << "player at z = " << c.eyeZ;
    }
}

TEST_F(OpponentTest, TurnsTheShortWayAndKeepsItsHeadingInRange) {
    struct Case {
        float heading;
        Vec3 ball; // relative to the craft at (0, 1, 0)
        float after;
    };
    const Case cases[] = {
        // Target at -3.04192: the error -6.04192 wraps to +0.24126.
        {3.0f, {-0.1f, 1.0f, -1.0f}, 3.0144753f},
        // Target at -2.69672: the error wraps to +0.44646, and 3.14 + 0.02679 passes 3.14159,
        // so the heading wraps once to -3.11637.
        {3.14f, {-2.1f, 1.0f, -4.4f}, -3.1163666f},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceOpponent({0.0f, 1.0f, 0.0f}, c.heading, kOpponentChase);
        OpponentStep(g_game, BallNow({c.ball.x * 10.0f, 1.0f, c.ball.z * 10.0f}));
        EXPECT_NEAR(g_game.opponentHeading, c.after, 2e-6f) << "from " << c.heading;
    }
}

TEST_F(OpponentTest, MovesForwardAtThreeUnitsPerSecondAndStaysInTheField) {
    PlaceOpponent({0.0f, 1.0f, 24.5f}, 0.0f, kOpponentChase);
    OpponentStep(g_game, BallNow({0.0f, 1.0f, 40.0f}));
    EXPECT_NEAR(OpponentAt().z, 24.59f, 1e-6f);
    OpponentStep(g_game, BallNow({0.0f, 1.0f, 40.0f}));
    EXPECT_EQ(OpponentAt().z, 24.6f);
}

TEST_F(OpponentTest, DribbleShootsOnlyWithinFiveUnitsOfTheGoal) {
    struct Case {
        float startZ; // on the centre line, facing +z, ball on the nose
        bool shoots;
    };
    const Case cases[] = {{21.0f, true}, {20.01f, true}, {20.0f, false}, {15.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        PlaceOpponent({0.0f, 1.0f, c.startZ}, 0.0f, kOpponentDribble);
        const Vec3 ballNow = BallNow({0.0f, 1.0f, c.startZ + 1.0f});
        OpponentStep(g_game, ballNow);
        EXPECT_EQ(Mode(), kOpponentDribble);
        if (c.shoots) {
            // Away from the craft's new position through ballNow, one unit on, at 8 per second.
            ExpectVec3Near(BallAt(), {0.0f, 1.0f, c.startZ + 2.0f}, 1e-5f, "shot ball");
            ExpectVec3Near(g_game.models[kSlotBall].motion, {0.0f, 0.0f, 8.0f}, 1e-5f, "shot");
            EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"shoot at the ball"});
        } else {
            ExpectVec3Near(BallAt(), ballNow, 1e-6f, "carried ball");
            ExpectVec3Near(g_game.models[kSlotBall].motion, {0.0f, 0.0f, 0.0f}, 0.0f, "carry");
            EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{}) << "a carry is silent";
        }
    }
}

TEST_F(OpponentTest, CraftWithoutAModeDoesNothing) {
    PlaceOpponent({0.0f, 1.0f, 0.0f}, 0.0f, 0);
    OpponentStep(g_game, BallNow({0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(Mode(), 0);
    ExpectVec3Near(OpponentAt(), {0.0f, 1.0f, 0.0f}, 0.0f, "craft");
}

TEST_F(OpponentTest, CollisionPushesTheCraftsTwoUnitsApartAboutTheirMidpoint) {
    struct Case {
        const char* name;
        Vec3 eye;
        Vec3 next;
        Vec3 eyeAfter;
        Vec3 craftAfter;
        bool crash;
    };
    const Case cases[] = {
        {"0.6 apart",
         {0.0f, 1.0f, 0.0f},
         {0.6f, 1.0f, 0.0f},
         {-0.7f, 1.0f, 0.0f},
         {1.3f, 1.0f, 0.0f},
         true},
        {"at the wall, pushed past it unclamped",
         {24.6f, 1.0f, 0.0f},
         {24.1f, 1.0f, 0.0f},
         {25.35f, 1.0f, 0.0f},
         {23.35f, 1.0f, 0.0f},
         true},
        {"exactly one unit apart: no collision",
         {0.0f, 1.0f, 0.0f},
         {0.0f, 1.0f, 1.0f},
         {0.0f, 1.0f, 0.0f},
         {5.0f, 1.0f, 5.0f},
         false},
        {"on the same spot: both on the midpoint",
         {2.0f, 1.0f, 2.0f},
         {2.0f, 1.0f, 2.0f},
         {2.0f, 1.0f, 2.0f},
         {2.0f, 1.0f, 2.0f},
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        g_game.eye = c.eye;
        SetPosition(g_game.models[kSlotOpponent].transform, {5.0f, 1.0f, 5.0f});
        g_game.models[kSlotOpponent].motion = c.next;
        const Vec3 lookAt = g_game.lookAt;
        CraftsCollision(g_game);
        ExpectVec3Near(g_game.eye, c.eyeAfter, 1e-6f, c.name);
        ExpectVec3Near(OpponentAt(), c.craftAfter, 1e-6f, c.name);
        ExpectVec3Near(g_game.models[kSlotOpponent].motion, c.next, 0.0f, c.name);
        ExpectVec3Near(g_game.lookAt, lookAt, 0.0f, c.name);
        // The crash follows the craft's next position, not the ball or the pushed craft.
        EXPECT_EQ(SoundsPlayed(),
                  c.crash ? std::vector<std::string>{"crash at the craft's next position"}
                          : std::vector<std::string>{})
            << c.name;
    }
}

} // namespace

namespace {

// Each strength drives its own top speed and turns its own share of the heading error in a
// frame; normal is the craft as designed.
TEST_F(OpponentTest, EachStrengthDrivesAndTurnsAtItsOwnPace) {
    struct Case {
        OpponentStrength strength;
        float speed;
        float turnRate;
    };
    const Case cases[] = {
        {OpponentStrength::Easy, 2.25f, 1.5f},
        {OpponentStrength::Normal, 3.0f, 2.0f},
        {OpponentStrength::Hard, 3.75f, 3.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_game.opponentStrength = c.strength;
        PlaceOpponent({0.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        // The ball a quarter turn to the right, far away: the craft turns toward it and drives.
        const Vec3 ballNow = BallNow({10.0f, 1.0f, 0.0f});
        OpponentStep(g_game, ballNow);
        const float turned = 1.5707964f * (0.03f * c.turnRate);
        EXPECT_NEAR(g_game.opponentHeading, turned, 1e-6f) << static_cast<int>(c.strength);
        const Vec3 at = OpponentAt();
        EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 0.03f * c.speed, 1e-6f)
            << static_cast<int>(c.strength);
    }
}

} // namespace
