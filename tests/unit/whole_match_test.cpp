// Whole matches driven frame by frame at 0.03 s: an idle player and one that plays, each to
// ten goals, then "GAME OVER" and a new match at 0 : 0. Prints how long the match took in game
// time and how often the opponent shot. Every frame's camera stays within the reach the draw
// order and the texture filters are worked out for.
#include "game/draw_order.h"
#include "game/match.h"

#include "game_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kFrame = 0.03f;
constexpr long kFrameLimit = 2000000; // 16.7 hours of game time: a stuck match fails

enum class Player { Idle, Plays };

struct MatchRecord {
    long frames = 0;
    long playingFrames = 0;
    int shots = 0;
    int volleys = 0; // runs of shots on consecutive frames
    bool shotLastFrame = false;
    long framesOutOfReach = 0; // eye outside the camera's reach, or not looking level
    int goals[2] = {0, 0};
    std::string lastGoalText;
};

float WrapToHalfTurn(float a) {
    while (a > 3.14159265f) {
        a -= 6.2831853f;
    }
    while (a < -3.14159265f) {
        a += 6.2831853f;
    }
    return a;
}

// Drives onto the ball, carries it round toward the goal at z = -25 and kicks when it faces
// the goal from within 15 units.
void SteerLikeAPlayer(Game& game) {
    const Vec3 ball = PositionOf(game.models[kSlotBall].transform);
    const bool carrying = SquaredDistance(game.lookAt, ball) < 1.0f;
    const Vec3 aim = carrying ? Vec3{0.0f, 1.0f, -25.0f} : ball;
    const float wanted = std::atan2(aim.x - game.eye.x, aim.z - game.eye.z);
    const float error = WrapToHalfTurn(wanted - game.heading);
    float steer = -error * 3.0f;
    steer = steer > 1.0f ? 1.0f : (steer < -1.0f ? -1.0f : steer);
    g_matchInput.steer = steer;
    g_matchInput.throttle = carrying && std::fabs(error) > 0.5f ? 0.25f : -1.0f;
    const bool inRange = SquaredDistance(game.eye, aim) < 225.0f;
    g_matchInput.kick = (carrying && inRange && std::fabs(error) < 0.1f);
}

bool CameraInReach(const Game& game, const CameraReach& reach) {
    const Vec3 e = game.eye;
    return e.x >= reach.eyeMin.x && e.x <= reach.eyeMax.x && e.y >= reach.eyeMin.y &&
           e.y <= reach.eyeMax.y && e.z >= reach.eyeMin.z && e.z <= reach.eyeMax.z &&
           game.lookAt.y == e.y && game.up.x == 0.0f && game.up.z == 0.0f && game.up.y > 0.0f;
}

class WholeMatchTest : public GameFixture {
  protected:
    // Plays from the start-up state until one side has ten goals and the match has ended.
    MatchRecord PlayMatch(Player player) {
        MatchRecord record;
        Game& game = g_game;
        const CameraReach reach = GameCameraReach();
        g_matchInput.steer = 0.0f;
        g_matchInput.throttle = 0.25f; // the idle player's craft stands still
        while (record.frames < kFrameLimit) {
            const MatchState state = game.matchState;
            const bool decided = game.score[0] > 9 || game.score[1] > 9;
            if (state == kMatchWaiting) {
                if (decided) {
                    g_matchInput.kick = false;
                    UpdateMatch(g_matchInput);
                    ++record.frames;
                    // The first waiting frame after the tenth goal ends the match.
                    EXPECT_EQ(std::string(game.hud.text), "GAME OVER");
                    EXPECT_EQ(game.score[0], 0);
                    EXPECT_EQ(game.score[1], 0);
                    EXPECT_EQ(game.matchState, kMatchWaiting);
                    return record;
                }
                g_matchInput.kick = true;
            } else if (state == kMatchPlaying) {
                ++record.playingFrames;
                if (player == Player::Plays) {
                    SteerLikeAPlayer(game);
                }
            }
            const Vec3 craft = PositionOf(game.models[kSlotOpponent].transform);
            const float toGoal2 = craft.x * craft.x + (1.0f - craft.y) * (1.0f - craft.y) +
                                  (25.0f - craft.z) * (25.0f - craft.z);
            const int32_t scoreBefore[2] = {game.score[0], game.score[1]};
            game.frameDelta = kFrame;
            UpdateMatch(g_matchInput);
            ++record.frames;
            record.framesOutOfReach += CameraInReach(game, reach) ? 0 : 1;
            const Vec3 v = game.models[kSlotBall].motion;
            const float speed = std::sqrt(v.x * v.x + v.z * v.z);
            // A kick leaves the ball at 8 units per second, 7.88 after the frame's damping; in
            // range of the goal with the craft still dribbling, it was the craft's shot.
            if (state == kMatchPlaying && game.models[kSlotOpponent].loaded == kOpponentDribble &&
                toGoal2 < 25.0f && std::fabs(speed - 7.88f) < 1e-3f) {
                ++record.shots;
                record.volleys += record.shotLastFrame ? 0 : 1;
                record.shotLastFrame = true;
            } else {
                record.shotLastFrame = false;
            }
            for (int side = 0; side < 2; ++side) {
                if (game.score[side] != scoreBefore[side]) {
                    EXPECT_EQ(game.score[side], scoreBefore[side] + 1);
                    EXPECT_EQ(game.matchState, kMatchReturning);
                    ++record.goals[side];
                    char line[64];
                    std::snprintf(line, sizeof line, "RED: %i   BLUE: %i", game.score[0],
                                  game.score[1]);
                    EXPECT_EQ(std::string(game.hud.text), line);
                    record.lastGoalText = game.hud.text;
                }
            }
        }
        ADD_FAILURE() << "no side reached ten goals in " << kFrameLimit << " frames";
        return record;
    }

    static void Report(const char* who, const MatchRecord& r) {
        const int blueGoals = r.goals[1];
        std::printf("[ measure  ] %s: %d : %d in %.1f s of game time (%.1f s in play); opponent "
                    "shots %d in %d volleys (a volley every %.1f s of play, %.2f per BLUE "
                    "goal)\n",
                    who, r.goals[0], r.goals[1], r.frames * kFrame, r.playingFrames * kFrame,
                    r.shots, r.volleys, r.volleys > 0 ? r.playingFrames * kFrame / r.volleys : 0.0,
                    blueGoals > 0 ? static_cast<double>(r.volleys) / blueGoals : 0.0);
    }

    // After the match: space starts the next one at 0 : 0.
    static void ExpectNewMatchStarts() {
        g_matchInput.kick = true;
        g_game.frameDelta = kFrame;
        UpdateMatch(g_matchInput);
        EXPECT_EQ(g_game.matchState, kMatchPlaying);
        EXPECT_EQ(std::string(g_game.hud.text), "RED: 0   BLUE: 0");
    }
};

TEST_F(WholeMatchTest, IdlePlayerLosesTenToNothing) {
    for (unsigned seed : {2024u, 7u, 31337u, 1u, 555u}) {
        SetUp();
        SeedMatchRandom(g_game.random, seed);
        const MatchRecord record = PlayMatch(Player::Idle);
        Report("idle player", record);
        EXPECT_EQ(record.goals[1], 10) << "seed " << seed;
        EXPECT_EQ(record.goals[0], 0) << "seed " << seed << ": nobody plays for RED";
        EXPECT_EQ(record.lastGoalText, "RED: 0   BLUE: 10") << "seed " << seed;
        EXPECT_GT(record.shots, 0) << "seed " << seed;
        EXPECT_EQ(record.framesOutOfReach, 0) << "seed " << seed;
        ExpectNewMatchStarts();
    }
}

TEST_F(WholeMatchTest, PlayingPlayerFinishesAMatch) {
    SeedMatchRandom(g_game.random, 99);
    const MatchRecord record = PlayMatch(Player::Plays);
    Report("playing player", record);
    EXPECT_TRUE(record.goals[0] == 10 || record.goals[1] == 10);
    EXPECT_GT(record.goals[0], 0) << "the scripted player scores at all";
    EXPECT_EQ(record.framesOutOfReach, 0);
    char line[64];
    std::snprintf(line, sizeof line, "RED: %i   BLUE: %i", record.goals[0], record.goals[1]);
    EXPECT_EQ(record.lastGoalText, line);
    ExpectNewMatchStarts();
}

} // namespace
