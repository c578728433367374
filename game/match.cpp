#include "game/match.h"

#include "audio/mixer.h"
#include "audio/speech.h"
#include "game/ball.h"
#include "game/game.h"
#include "game/opponent.h"
#include "game/player_craft.h"
#include "game/score.h"
#include "game/vector_ops.h"
#include "hud/hud.h"
#include "render/transform.h"

namespace {

constexpr Vec3 kPlayerKickOff = {10.0f, 1.0f, 0.0f};
constexpr Vec3 kOpponentKickOff = {-10.0f, 1.0f, 0.0f};
constexpr Vec3 kBallKickOff = {0.0f, 1.0f, 0.0f};
constexpr float kPlayerKickOffHeading = -1.57f;
constexpr float kOpponentKickOffHeading = 1.57f;
constexpr float kKickOffDrift = 2.0f;

void PlayStep(Game& game, const PlayerInput& input) {
    // Both objects are held in the plane of play.
    game.models[kSlotOpponent].transform.m[13] = 1.0f;
    game.models[kSlotBall].transform.m[13] = 1.0f;
    PlayerStep(game, input);
    const Vec3 ballNow = IntegrateBall(game);
    OpponentStep(game, ballNow);
    // The player's touch starts again from ballNow, so it overrides the opponent's carry or
    // shot of this frame.
    PlayerTouch(game, ballNow, input.kick);
    CraftsCollision(game);
    BallWallsAndGoals(game);
    DampBall(game);
}

// Each object closes the fraction frameDelta of its remaining offset per frame, headings twice
// that, all of it at most, so a frame after a stall completes the glide; the player's heading
// is not wrapped, so the view spins back through every turn (docs/quirks.md). Scaling by 2 is
// exact, so the headings' step is the same number as the product of offset and time doubled.
void ReturnStep(Game& game) {
    const float glide = FrameFraction(game.frameDelta);
    const float turn = FrameFraction(game.frameDelta * 2.0f);

    const Vec3 dEye = Sub(kPlayerKickOff, game.eye);
    game.eye.x += dEye.x * glide;
    game.eye.y += dEye.y * glide;
    game.eye.z += dEye.z * glide;
    game.heading += (kPlayerKickOffHeading - game.heading) * turn;
    const Vec3 facing = Facing(game.heading);
    game.lookAt = {game.eye.x + facing.x, game.eye.y + facing.y, game.eye.z + facing.z};

    Model& craft = game.models[kSlotOpponent];
    const Vec3 craftAt = PositionOf(craft.transform);
    const Vec3 dOpp = Sub(kOpponentKickOff, craftAt);
    game.opponentHeading += (kOpponentKickOffHeading - game.opponentHeading) * turn;
    SetTransform(
        craft.transform, {0.0f, game.opponentHeading, 0.0f},
        {craftAt.x + dOpp.x * glide, craftAt.y + dOpp.y * glide, craftAt.z + dOpp.z * glide});

    Model& ball = game.models[kSlotBall];
    const Vec3 dBall = Sub(kBallKickOff, PositionOf(ball.transform));
    ball.transform.m[12] += dBall.x * glide;
    ball.transform.m[13] += dBall.y * glide;
    ball.transform.m[14] += dBall.z * glide;

    // The offsets are summed as vectors, so offsets in opposite directions cancel and the
    // arrival can come while the objects are still visibly apart (docs/quirks.md).
    const Vec3 sum = {dEye.x + dOpp.x + dBall.x, dEye.y + dOpp.y + dBall.y,
                      dEye.z + dOpp.z + dBall.z};
    if (SquaredLength(sum) < 1.0f) {
        ball.motion = {0.0f, 0.0f, 0.0f};
        game.matchState = kMatchWaiting;
        Jitter(game.random, ball.motion, kKickOffDrift);
        ball.motion.y = 0.0f;
        craft.loaded = kOpponentChase;
    }
}

// True when the kick starts the round.
bool WaitStep(Game& game, const PlayerInput& input) {
    // The scores go back to zero at once, so this happens once per match.
    if (game.score[0] > 9 || game.score[1] > 9) {
        Say("Game over.");
        game.score[0] = 0;
        game.score[1] = 0;
        HudClear(game.hud);
        HudDrawText(game.hud, "GAME OVER");
    }
    if (!input.kick) {
        return false;
    }
    game.matchState = kMatchPlaying;
    ShowScore(game, -1);
    return true;
}

void PlaceShadows(Game& game) {
    const Matrix4& ball = game.models[kSlotBall].transform;
    Matrix4& ballShadow = game.models[kSlotBallShadow].transform;
    ballShadow.m[12] = ball.m[12];
    ballShadow.m[14] = ball.m[14];
    Matrix4& craftShadow = game.models[kSlotCraftShadow].transform;
    craftShadow = game.models[kSlotOpponent].transform;
    craftShadow.m[13] = 0.1f;
}

} // namespace

MatchFrame UpdateMatch(const PlayerInput& input) {
    Game& game = g_game;
    MatchFrame frame{false};
    // A state change inside a branch takes effect from the next frame.
    switch (game.matchState) {
    case kMatchPlaying:
        PlayStep(game, input);
        break;
    case kMatchReturning:
        ReturnStep(game);
        break;
    default:
        frame.roundStarted = WaitStep(game, input);
        break;
    }
    PlaceShadows(game);
    // Everything has moved for this frame: this is where the sound effects hear it from.
    AudioPublishPositions();
    return frame;
}

void ShowScore(int32_t side) {
    ShowScore(g_game, side);
}
