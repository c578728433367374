#include "game/opponent.h"

#include "audio/voices.h"
#include "game/ball.h"
#include "game/game.h"
#include "game/vector_ops.h"
#include "input/gamepad.h"
#include "render/transform.h"

#include <cmath>

namespace {

constexpr float kReach = 1.25f;
constexpr float kKeep = 2.0f;
constexpr float kShootRange = 25.0f;
constexpr Vec3 kAttackPoint = {0.0f, 1.0f, 25.0f};

// Turns at its strength's share of the heading error per second (twice it as designed), the
// error taken the short way round; a long frame turns it onto the target and no further.
void TurnToward(Game& game, float dx, float dz) {
    float err = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dz)));
    err = err - game.opponentHeading;
    WrapAngle(err);
    // The turn rate times the frame time of the error, at most all of it (the designed rate of
    // 2 scales exactly).
    game.opponentHeading +=
        err * FrameFraction(game.frameDelta * OpponentPaceOf(game.opponentStrength).turnRate);
    WrapAngle(game.opponentHeading);
}

// Always forward at its strength's speed (3 units per second as designed) along the new heading,
// from the frame's start point.
Vec3 MoveForward(Game& game, Vec3 start) {
    const Vec3 facing = Facing(game.opponentHeading);
    const float s = facing.x;
    const float c = facing.z;
    const float dt = game.frameDelta;
    const float speed = OpponentPaceOf(game.opponentStrength).speed;
    Vec3 next = {start.x + (s * dt) * speed, start.y + (0.0f * dt) * speed,
                 start.z + (dt * c) * speed};
    ClampToField(next);
    Model& craft = game.models[kSlotOpponent];
    craft.motion = next;
    SetTransform(craft.transform, {0.0f, game.opponentHeading, 0.0f}, next);
    return next;
}

void ChaseStep(Game& game, Vec3 start, Vec3 ballNow) {
    const Vec3 d = Sub(ballNow, start);
    const float d2 = SquaredLength(d);
    float dirX = d.x;
    float dirZ = d.z;
    if (d2 < kReach) {
        game.models[kSlotOpponent].loaded = kOpponentDribble;
    } else if (SquaredDistance(ballNow, game.eye) < d2 * 0.5f) {
        // The player is clearly closer to the ball: cover the own goal from halfway between
        // the player and (0, -25) instead.
        const float defendX = (game.eye.x + 0.0f) * 0.5f;
        const float defendZ = (game.eye.z - 25.0f) * 0.5f;
        dirX = defendX - start.x;
        dirZ = defendZ - start.z;
    }
    TurnToward(game, dirX, dirZ);
    MoveForward(game, start);
}

void DribbleStep(Game& game, Vec3 start, Vec3 ballNow) {
    Model& craft = game.models[kSlotOpponent];
    const Vec3 nose = {start.x + craft.transform.m[8], start.y + craft.transform.m[9],
                       start.z + craft.transform.m[10]};
    if (!(SquaredDistance(nose, ballNow) < kKeep)) {
        // Lost the ball: the craft stands still this frame and chases from the next.
        craft.loaded = kOpponentChase;
        return;
    }
    CarryBall(game, ballNow, nose);
    const Vec3 g = Sub(kAttackPoint, start);
    TurnToward(game, g.x, g.z);
    const Vec3 next = MoveForward(game, start);
    if (SquaredLength(g) < kShootRange) {
        KickBall(game, ballNow, next);
    }
}

} // namespace

void OpponentStep(Game& game, Vec3 ballNow) {
    Model& craft = game.models[kSlotOpponent];
    const Vec3 start = PositionOf(craft.transform);
    if (craft.loaded == kOpponentChase) {
        ChaseStep(game, start, ballNow);
    }
    // Also in the frame in which the chase has just reached the ball, from the same start.
    if (craft.loaded == kOpponentDribble) {
        DribbleStep(game, start, ballNow);
    }
}

void CraftsCollision(Game& game) {
    Model& craft = game.models[kSlotOpponent];
    const Vec3 next = craft.motion;
    const Vec3 eye = game.eye;
    if (!(SquaredDistance(eye, next) < 1.0f)) {
        return;
    }
    // The crash voice follows the craft's next position while it plays.
    PlaySound(SourceAt(craft.motion), game.crashSound, 1.0f);
    RumbleGamepad(game.gamepad, GamepadRumbleKind::Crash);
    const Vec3 mid = {next.x + (eye.x - next.x) * 0.5f, next.y + (eye.y - next.y) * 0.5f,
                      next.z + (eye.z - next.z) * 0.5f};
    Vec3 n = {eye.x - next.x, eye.y - next.y, eye.z - next.z};
    Normalize(n);
    // Neither craft is clamped here; lookAt keeps its value until the next player step.
    game.eye = {mid.x + n.x, mid.y + n.y, mid.z + n.z};
    SetPosition(craft.transform, {mid.x - n.x, mid.y - n.y, mid.z - n.z});
}
