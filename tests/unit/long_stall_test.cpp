// A frame after a long stall (the About box open for seconds, the process stopped): the frame's
// time is the whole stall, and every per-frame fraction stops at all of the distance, so the
// ball stops instead of reversing, a carried ball lands on the carry point, a turning craft
// turns onto its target, and the return glide arrives instead of overshooting.
#include "game/game.h"
#include "game/match.h"
#include "tests/unit/game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LongStallTest : public GameFixture {
  protected:
    static void PlayOneFrame(float seconds) {
        g_game.matchState = kMatchPlaying;
        g_game.frameDelta = seconds;
        UpdateMatch(g_matchInput);
    }
};

TEST_F(LongStallTest, DampingStopsTheBallAfterAFrameOfTwoSecondsOrMore) {
    struct Case {
        float seconds;
        float factor; // what the velocity is multiplied by
    };
    const Case cases[] = {
        {0.03f, 1.0f - 0.03f * 0.5f}, {1.0f, 0.5f}, {2.0f, 0.0f}, {2.5f, 0.0f}, {10.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SetUp();
        PlacePlayer({20.0f, 1.0f, 20.0f}, 0.0f);
        PlaceOpponent({-20.0f, 1.0f, 20.0f}, 0.0f, kOpponentChase);
        PlaceBall({0.0f, 1.0f, 0.0f}, {1.5f, 0.0f, -1.0f});
        PlayOneFrame(c.seconds);
        const Vec3 v = g_game.models[kSlotBall].motion;
        EXPECT_FLOAT_EQ(v.x, 1.5f * c.factor);
        EXPECT_FLOAT_EQ(v.z, -1.0f * c.factor);
        EXPECT_GE(v.x, 0.0f) << "the ball never comes out of a frame reversed";
        // The frame still moves the ball by its velocity over the whole frame.
        ExpectVec3Near(BallAt(), {1.5f * c.seconds, 1.0f, -1.0f * c.seconds}, 1e-4f, "ball");
    }
}

TEST_F(LongStallTest, ACarriedBallLandsOnTheCarryPointAndNoFurther) {
    PlacePlayer({0.0f, 1.0f, 2.0f}, -1.57f);
    PlaceOpponent({20.0f, 1.0f, -20.0f}, 0.0f, kOpponentChase);
    const Vec3 lookAt = g_game.lookAt;
    PlaceBall({lookAt.x - 0.3f, 1.0f, lookAt.z + 0.2f}, {0.0f, 0.0f, 0.0f});
    PlayOneFrame(10.0f);
    ExpectVec3Near(BallAt(), lookAt, 1e-5f, "carried ball");

    // A frame of 0.1 s closes 0.8 of the distance, as before.
    PlacePlayer({0.0f, 1.0f, 2.0f}, -1.57f);
    PlaceBall({lookAt.x - 0.3f, 1.0f, lookAt.z + 0.2f}, {0.0f, 0.0f, 0.0f});
    PlayOneFrame(0.1f);
    ExpectVec3Near(BallAt(), {lookAt.x - 0.3f * 0.2f, 1.0f, lookAt.z + 0.2f * 0.2f}, 1e-5f,
                   "carried ball after 0.1 s");
}

TEST_F(LongStallTest, TheOpponentTurnsOntoItsTargetAndNoFurther) {
    PlacePlayer({20.0f, 1.0f, 20.0f}, 0.0f);
    PlaceBall({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    for (float seconds : {0.5f, 0.75f, 10.0f}) {
        SCOPED_TRACE(seconds);
        PlaceOpponent({-10.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
        PlayOneFrame(seconds);
        EXPECT_NEAR(g_game.opponentHeading, 1.5707964f, 1e-6f) << "the ball lies along +x";
    }
    PlaceOpponent({-10.0f, 1.0f, 0.0f}, 0.0f, kOpponentChase);
    PlayOneFrame(0.25f);
    EXPECT_NEAR(g_game.opponentHeading, 1.5707964f * 0.5f, 1e-6f) << "half the error in 0.25 s";
}

TEST_F(LongStallTest, TheReturnGlideCompletesInsteadOfOvershooting) {
    struct Case {
        float seconds;
        float glide; // the part of each offset closed by the frame
        float turn;  // the part of each heading error closed
    };
    const Case cases[] = {
        {0.25f, 0.25f, 0.5f}, {0.5f, 0.5f, 1.0f}, {0.75f, 0.75f, 1.0f}, {10.0f, 1.0f, 1.0f}};
    const Vec3 eye = {0.0f, 1.0f, 2.0f};
    const Vec3 craft = {5.0f, 1.0f, 5.0f};
    const Vec3 ball = {3.0f, 1.0f, -20.0f};
    const float heading = -1.57f + 6.28318f * 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SetUp();
        PlacePlayer(eye, heading);
        PlaceOpponent(craft, 0.0f, kOpponentChase);
        PlaceBall(ball, {0.0f, 0.0f, 0.0f});
        g_game.matchState = kMatchReturning;
        g_game.frameDelta = c.seconds;
        UpdateMatch(g_matchInput);
        auto along = [&](Vec3 from, Vec3 to) {
            return Vec3{from.x + (to.x - from.x) * c.glide, from.y + (to.y - from.y) * c.glide,
                        from.z + (to.z - from.z) * c.glide};
        };
        ExpectVec3Near(g_game.eye, along(eye, {10.0f, 1.0f, 0.0f}), 1e-4f, "eye");
        ExpectVec3Near(OpponentAt(), along(craft, {-10.0f, 1.0f, 0.0f}), 1e-4f, "craft");
        ExpectVec3Near(BallAt(), along(ball, {0.0f, 1.0f, 0.0f}), 1e-4f, "ball");
        EXPECT_NEAR(g_game.heading, heading + (-1.57f - heading) * c.turn, 1e-4f);
        EXPECT_NEAR(g_game.opponentHeading, 1.57f * c.turn, 1e-5f);
        EXPECT_EQ(g_game.matchState, kMatchReturning)
            << "the offsets were long when the frame began";
    }
    // After the 10 s frame everything is in place: the next frame is the arrival.
    g_game.frameDelta = 0.03f;
    UpdateMatch(g_matchInput);
    EXPECT_EQ(g_game.matchState, kMatchWaiting);
}

} // namespace
