// The match flow: the glide back to kick-off and its summed-offset arrival, the waiting step
// with the start of play and the end of a match (spoken, and drawn on a cleared strip like
// every score line), the shadows after every frame, and the positions every frame hands the
// sound mixer.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/speech.h"
#include "audio/voices_backend.h"
#include "audio/wav_loader.h"
#include "game/ball.h"
#include "game/match.h"
#include "tests/backends/fake_speech.h"
#include "tests/support/wav_writer.h"

#include "game_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class MatchTest : public GameFixture {
  protected:
    // Everything at its kick-off place except for the given offsets (kick-off minus position).
    static void PlaceOffsets(Vec3 eyeOffset, Vec3 opponentOffset, Vec3 ballOffset) {
        // The kick-off places are (10, 1, 0) for the eye, (-10, 1, 0) for the craft and (0, 1, 0)
        // for the ball. An eye offset of 0.99 in x therefore puts the eye at 9.01.
        PlacePlayer({10.0f - eyeOffset.x, 1.0f - eyeOffset.y, 0.0f - eyeOffset.z}, -1.57f);
        // The dribble mode here and the ball velocity of 3 below are values the kick-off has to
        // replace, so a test can tell whether it did.
        PlaceOpponent({-10.0f - opponentOffset.x, 1.0f - opponentOffset.y, -opponentOffset.z},
                      1.57f, kOpponentDribble);
        PlaceBall({-ballOffset.x, 1.0f - ballOffset.y, -ballOffset.z}, {3.0f, 0.0f, 3.0f});
    }
};

TEST_F(MatchTest, FirstReturnFrameFromStartUp) {
    UpdateMatch(g_matchInput);
    EXPECT_EQ(g_game.matchState, kMatchReturning);
    ExpectVec3Near(g_game.eye, {0.3f, 1.0f, 1.94f}, 1e-6f, "eye");
    EXPECT_EQ(g_game.heading, -1.57f);
    ExpectVec3Near(g_game.lookAt, {0.3f - 0.9999997f, 1.0f, 1.94f + 0.0007963f}, 1e-6f, "lookAt");
    // The opponent turns from 0 toward 1.57 at twice the fraction; its transform is rebuilt
    // from that heading, not from the -1.57 it was placed with.
    EXPECT_NEAR(g_game.opponentHeading, 0.0942f, 1e-6f);
    const Matrix4& craft = g_game.models[kSlotOpponent].transform;
    EXPECT_NEAR(craft.m[8], 0.0940607f, 1e-6f);
    EXPECT_NEAR(craft.m[10], 0.9955666f, 1e-6f);
    ExpectVec3Near(OpponentAt(), {-10.0f, 1.0f, 0.0f}, 0.0f, "craft");
    ExpectVec3Near(BallAt(), {0.0f, 1.0f, 0.0f}, 0.0f, "ball");
}

TEST_F(MatchTest, ReturnGlideUnwindsEveryTurnOfThePlayersHeading) {
    PlaceOffsets({5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    g_game.heading = 62.8f; // ten turns
    UpdateMatch(g_matchInput);
    EXPECT_NEAR(g_game.heading, 62.8f - (64.37f * 0.03f) * 2.0f, 1e-5f);
    EXPECT_NEAR(g_game.eye.x, 5.15f, 1e-6f);
}

TEST_F(MatchTest, ArrivalComesWhenTheSummedOffsetsAreShorterThanOne) {
    struct Case {
        const char* name;
        Vec3 eye, opponent, ball;
        bool arrives;
    };
    const Case cases[] = {
        {"all home", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, true},
        {"eye 0.99 short", {0.99f, 0, 0}, {0, 0, 0}, {0, 0, 0}, true},
        {"eye one unit short", {1.0f, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
        {"eye and ball cancel", {0.8f, 0, 0}, {0, 0, 0}, {-0.8f, 0, 0}, true},
        {"eye and ball add up", {0.8f, 0, 0}, {0, 0, 0}, {0.8f, 0, 0}, false},
        {"all three far, cancelling", {6.0f, 0, 0}, {-3.0f, 0, 4.0f}, {-3.0f, 0, -4.0f}, true},
        {"craft and ball add up", {0, 0, 0}, {0, 0, -0.6f}, {0, 0, -0.6f}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceOffsets(c.eye, c.opponent, c.ball);
        UpdateMatch(g_matchInput);
        if (c.arrives) {
            EXPECT_EQ(g_game.matchState, kMatchWaiting) << c.name;
            const Vec3 v = g_game.models[kSlotBall].motion;
            EXPECT_EQ(v.y, 0.0f) << c.name;
            EXPECT_LE(std::abs(v.x), 2.0f) << c.name;
            EXPECT_LE(std::abs(v.z), 2.0f) << c.name;
            EXPECT_NE(v.x, 3.0f) << c.name << ": the old velocity is dropped";
            // The drift of radius 2 on the generator's next draws (the fixture seeds it).
            MatchRandom random;
            SeedMatchRandom(random, 1);
            Vec3 drift = {0.0f, 0.0f, 0.0f};
            Jitter(random, drift, 2.0f);
            ASSERT_NE(drift.x, 0.0f);
            EXPECT_EQ(v.x, drift.x) << c.name;
            EXPECT_EQ(v.z, drift.z) << c.name;
            EXPECT_EQ(Mode(), kOpponentChase) << c.name;
        } else {
            EXPECT_EQ(g_game.matchState, kMatchReturning) << c.name;
            EXPECT_EQ(Mode(), kOpponentDribble) << c.name << ": the mode waits for the kick-off";
        }
        // Positions are not snapped to the kick-off places.
        EXPECT_NEAR(g_game.eye.x, 10.0f - c.eye.x * 0.97f, 1e-5f) << c.name;
    }
}

TEST_F(MatchTest, KickOffSetsTheModeOfACraftWhoseModelFailed) {
    PlaceOffsets({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    g_game.models[kSlotOpponent].loaded = 0;
    UpdateMatch(g_matchInput);
    EXPECT_EQ(Mode(), kOpponentChase);
}

TEST_F(MatchTest, WaitingMovesNothingUntilSpaceStartsPlay) {
    g_game.matchState = kMatchWaiting;
    g_game.score[0] = 3;
    g_game.score[1] = 4;
    PlaceOffsets({2.0f, 0, 0}, {0, 0, 0}, {0, 0, 0});
    g_game.models[kSlotBall].motion = {1.5f, 0.0f, -0.5f};
    g_matchInput.steer = 1.0f;
    g_matchInput.throttle = -1.0f;
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(UpdateMatch(g_matchInput).roundStarted);
    }
    EXPECT_EQ(g_game.matchState, kMatchWaiting);
    ExpectVec3Near(g_game.eye, {8.0f, 1.0f, 0.0f}, 0.0f, "eye");
    ExpectVec3Near(BallAt(), {0.0f, 1.0f, 0.0f}, 0.0f, "ball");
    EXPECT_EQ(g_game.models[kSlotBall].motion.x, 1.5f) << "the kick-off drift is kept";
    EXPECT_EQ(std::string(g_game.hud.text), "");

    g_matchInput.kick = true;
    EXPECT_TRUE(UpdateMatch(g_matchInput).roundStarted) << "the kick is used up";
    EXPECT_EQ(g_game.matchState, kMatchPlaying);
    EXPECT_EQ(std::string(g_game.hud.text), "RED: 3   BLUE: 4");
    ExpectVec3Near(g_game.eye, {8.0f, 1.0f, 0.0f}, 0.0f, "eye on the starting frame");
}

TEST_F(MatchTest, SpaceDuringTheReturnIsKeptForTheFirstWaitingFrame) {
    PlaceOffsets({0.5f, 0, 0}, {0, 0, 0}, {0, 0, 0});
    g_matchInput.kick = true;
    EXPECT_FALSE(UpdateMatch(g_matchInput).roundStarted) << "the kick is kept";
    EXPECT_EQ(g_game.matchState, kMatchWaiting);
    EXPECT_TRUE(UpdateMatch(g_matchInput).roundStarted);
    EXPECT_EQ(g_game.matchState, kMatchPlaying);
}

TEST_F(MatchTest, EndOfMatchOnlyAboveNineGoals) {
    // The announcer on the recording speech service: what the match says is what it hands to
    // the service.
    FakeSpeechEnable();
    ASSERT_EQ(SpeechOpen(), 0);
    struct Case {
        int32_t red, blue;
        bool space;
        bool ends;
        const char* text;
        MatchState state;
    };
    const Case cases[] = {
        {10, 3, false, true, "GAME OVER", kMatchWaiting},
        {3, 10, false, true, "GAME OVER", kMatchWaiting},
        {9, 9, false, false, "", kMatchWaiting},
        // Both steps in one frame: "GAME OVER" at once replaced by the new match's line.
        {10, 7, true, true, "RED: 0   BLUE: 0", kMatchPlaying},
        {9, 9, true, false, "RED: 9   BLUE: 9", kMatchPlaying},
    };
    for (const Case& c : cases) {
        SetUp();
        g_game.matchState = kMatchWaiting;
        g_game.score[0] = c.red;
        g_game.score[1] = c.blue;
        g_matchInput.kick = c.space;
        FakeSpeechClearLines();
        UpdateMatch(g_matchInput);
        EXPECT_EQ(FakeSpeechLines(),
                  c.ends ? std::vector<std::string>{"Game over."} : std::vector<std::string>{})
            << c.red << ":" << c.blue;
        EXPECT_EQ(g_game.score[0], c.ends ? 0 : c.red) << c.red << ":" << c.blue;
        EXPECT_EQ(g_game.score[1], c.ends ? 0 : c.blue) << c.red << ":" << c.blue;
        EXPECT_EQ(std::string(g_game.hud.text), c.text) << c.red << ":" << c.blue;
        EXPECT_EQ(g_game.matchState, c.state) << c.red << ":" << c.blue;
    }
    // The scores are reset with the line, so the next waiting frame says nothing more.
    FakeSpeechClearLines();
    UpdateMatch(g_matchInput);
    EXPECT_EQ(FakeSpeechLines(), std::vector<std::string>{});
    SpeechClose();
    FakeSpeechDisable();
}

TEST_F(MatchTest, EveryNewTextIsDrawnOnAClearedStrip) {
    struct Case {
        const char* name;
        MatchState state;
        int32_t red, blue;
        bool space;
        Vec3 ball, ballVelocity;
        const char* text;
    };
    const Case cases[] = {
        {"a goal's score line",
         kMatchPlaying,
         2,
         5,
         false,
         {0, 1, -24.9f},
         {0, 0, -8},
         "RED: 3   BLUE: 5"},
        {"the score line at the start of play",
         kMatchWaiting,
         2,
         5,
         true,
         {0, 1, 0},
         {0, 0, 0},
         "RED: 2   BLUE: 5"},
        {"the end of a match", kMatchWaiting, 10, 5, false, {0, 1, 0}, {0, 0, 0}, "GAME OVER"},
    };
    for (const Case& c : cases) {
        SetUp();
        HudCreate(g_game.hud, 0, 450, 160, 480);
        ASSERT_NE(g_game.hud.bits, nullptr);
        if (g_game.hud.font == nullptr) {
            HudRelease(g_game.hud);
            GTEST_SKIP() << "the HUD font is not installed";
        }
        // A text that lights the strip to its right edge, so that any of it left over shows.
        const std::string wide(200, 'W');
        HudDrawText(g_game.hud, wide.c_str());
        g_game.matchState = c.state;
        g_game.score[0] = c.red;
        g_game.score[1] = c.blue;
        g_matchInput.kick = c.space;
        PlacePlayer({10.0f, 1.0f, 0.0f}, -1.57f);
        PlaceOpponent({-10.0f, 1.0f, 20.0f}, 0.0f, kOpponentChase);
        PlaceBall(c.ball, c.ballVelocity);
        UpdateMatch(g_matchInput);
        ASSERT_EQ(std::string(g_game.hud.text), c.text) << c.name;

        HudSurface fresh = {};
        HudCreate(fresh, 0, 450, 160, 480);
        HudDrawText(fresh, c.text);
        EXPECT_EQ(std::memcmp(g_game.hud.bits, fresh.bits, 160 * 30 * 3), 0)
            << c.name << ": the strip shows the new text alone";
        HudRelease(fresh);
        HudRelease(g_game.hud);
    }
}

TEST_F(MatchTest, ShadowsFollowTheBallAndTheCraftInEveryState) {
    for (MatchState state : {kMatchPlaying, kMatchReturning, kMatchWaiting}) {
        SetUp();
        g_game.matchState = state;
        PlacePlayer({10.0f, 1.0f, 10.0f}, 0.0f);
        PlaceOpponent({-7.0f, 1.0f, 3.0f}, 0.7f, kOpponentChase);
        PlaceBall({4.0f, 1.0f, -6.0f}, {1.0f, 0.0f, 1.0f});
        UpdateMatch(g_matchInput);
        const Matrix4& ball = g_game.models[kSlotBall].transform;
        const Matrix4& ballShadow = g_game.models[kSlotBallShadow].transform;
        EXPECT_EQ(ballShadow.m[12], ball.m[12]) << "state " << state;
        EXPECT_EQ(ballShadow.m[13], 0.1f) << "state " << state;
        EXPECT_EQ(ballShadow.m[14], ball.m[14]) << "state " << state;
        EXPECT_FLOAT_EQ(ballShadow.m[0], 0.35f) << "state " << state;
        const Matrix4& craft = g_game.models[kSlotOpponent].transform;
        const Matrix4& craftShadow = g_game.models[kSlotCraftShadow].transform;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(craftShadow.m[i], i == 13 ? 0.1f : craft.m[i])
                << "state " << state << " element " << i;
        }
    }
}

TEST_F(MatchTest, EveryFrameHandsTheMixerTheListenerAndEachSoundWhereTheFrameLeftThem) {
    // The mixer hears only positions handed to it; set-up gave it the eye and the look-at
    // point as its listener. Two sounds play, one at the ball and one at the craft's next
    // position, as the match starts them.
    const std::vector<uint8_t> sound = wav_writer::MonoWav(std::vector<int16_t>(20000, 100));
    for (MatchState state : {kMatchPlaying, kMatchReturning}) {
        SetUp();
        // Real voices, not the fixture's record of calls: the mixer must hear these.
        SetVoicesBackend(nullptr);
        ReleaseVoices();
        ASSERT_EQ(ParseWav(sound.data(), sound.size()), 0);
        ASSERT_EQ(ParseWav(sound.data(), sound.size()), 1);
        g_game.matchState = state;
        PlacePlayer({5.0f, 1.0f, 5.0f}, 0.5f);
        g_matchInput.throttle = -1.0f; // driving forward when in play
        PlaceOpponent({-7.0f, 1.0f, -3.0f}, 0.7f, kOpponentChase);
        PlaceBall({4.0f, 1.0f, -6.0f}, {2.0f, 0.0f, 1.0f});
        Model& ball = g_game.models[kSlotBall];
        Model& craft = g_game.models[kSlotOpponent];
        PlaySound(SourceAtPositionOf(ball.transform), 0, 1.0f);
        PlaySound(SourceAt(craft.motion), 1, 1.0f);
        const Vec3 eyeBefore = g_game.eye;
        const Vec3 ballBefore = BallAt();
        const Vec3 craftBefore = craft.motion;

        UpdateMatch(g_matchInput);
        const MixerState& m = Mixer();
        ASSERT_NE(g_game.eye.x, eyeBefore.x) << "state " << state << ": the frame moved the eye";
        ExpectVec3Near(HeardAt(m.heardEye), g_game.eye, 0.0f, "eye");
        ExpectVec3Near(HeardAt(m.heardLookAt), g_game.lookAt, 0.0f, "look-at point");
        ASSERT_NE(BallAt().x, ballBefore.x) << "state " << state;
        ExpectVec3Near(HeardAt(m.heardSource[0]), BallAt(), 0.0f, "ball");
        const Vec3 craftNext = craft.motion;
        if (state == kMatchPlaying) {
            ASSERT_NE(craftNext.x, craftBefore.x) << "the craft moved on";
        }
        ExpectVec3Near(HeardAt(m.heardSource[1]), craftNext, 0.0f, "craft's next position");
    }
    ReleaseVoices();
}

TEST_F(MatchTest, ShowScoreCountsOrOnlyRedraws) {
    // The argument is the side that scored, 0 for red and 1 for blue. Its count goes up before the
    // line is drawn, so the text already includes the goal.
    ShowScore(1);
    EXPECT_EQ(std::string(g_game.hud.text), "RED: 0   BLUE: 1");
    ShowScore(0);
    ShowScore(0);
    EXPECT_EQ(std::string(g_game.hud.text), "RED: 2   BLUE: 1");
    // Any value other than 0 and 1 must leave both counts alone, which makes -1 usable as a plain
    // redraw. The uneven 2:1 would reveal a goal credited to either side.
    ShowScore(-1);
    ShowScore(7); // no such side: nothing is counted
    EXPECT_EQ(std::string(g_game.hud.text), "RED: 2   BLUE: 1");
}

} // namespace
