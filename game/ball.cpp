#include "game/ball.h"

#include "audio/voices.h"
#include "game/game.h"
#include "game/score.h"
#include "game/vector_ops.h"
#include "input/gamepad.h"

namespace {

constexpr float kWall = 25.0f;
constexpr float kMouth = 1.0f;
constexpr float kCarryRate = 8.0f;
constexpr float kKickSpeed = 8.0f;

Model& BallSlot(Game& game) {
    return game.models[kSlotBall];
}

void PlayAtBall(Game& game, int sound) {
    PlaySound(SourceAtPositionOf(BallSlot(game).transform), sound, 1.0f);
}

void Goal(Game& game, int32_t side) {
    PlayAtBall(game, game.scoreSound);
    RumbleGamepad(game.gamepad, GamepadRumbleKind::Goal);
    ShowScore(game, side);
    game.matchState = kMatchReturning;
}

} // namespace

Vec3 IntegrateBall(Game& game) {
    Model& ball = BallSlot(game);
    const float dt = game.frameDelta;
    ball.transform.m[12] += ball.motion.x * dt;
    ball.transform.m[13] += ball.motion.y * dt;
    ball.transform.m[14] += ball.motion.z * dt;
    return PositionOf(ball.transform);
}

void KickBall(Game& game, Vec3 ballNow, Vec3 from) {
    Model& ball = BallSlot(game);
    // The direction is the line from the kicker's point through the ball, not its heading.
    Vec3 velocity = {ballNow.x - from.x, ballNow.y - from.y, ballNow.z - from.z};
    Normalize(velocity);
    SetPosition(ball.transform,
                {ballNow.x + velocity.x, ballNow.y + velocity.y, ballNow.z + velocity.z});
    ball.motion = {velocity.x * kKickSpeed, velocity.y * kKickSpeed, velocity.z * kKickSpeed};
    PlayAtBall(game, game.shootSound);
}

void CarryBall(Game& game, Vec3 ballNow, Vec3 toward) {
    Model& ball = BallSlot(game);
    // The ball closes 8 times the frame time of its distance to the carry point; scaling by 8
    // is exact, so this is the same number as scaling the product of offset and time.
    const float carry = FrameFraction(game.frameDelta * kCarryRate);
    ball.motion = {0.0f, 0.0f, 0.0f};
    SetPosition(ball.transform, {ballNow.x + (toward.x - ballNow.x) * carry,
                                 ballNow.y + (toward.y - ballNow.y) * carry,
                                 ballNow.z + (toward.z - ballNow.z) * carry});
}

void PlayerTouch(Game& game, Vec3 ballNow, bool kick) {
    // The touch zone is a disc of radius 1 around the point one unit ahead of the eye.
    if (!(SquaredDistance(game.lookAt, ballNow) < 1.0f)) {
        return;
    }
    CarryBall(game, ballNow, game.lookAt);
    // The kick is not used up here: while it is held every touch kicks.
    if (kick) {
        KickBall(game, ballNow, game.eye);
        RumbleGamepad(game.gamepad, GamepadRumbleKind::Kick);
    } else if (game.models[kSlotOpponent].loaded == kOpponentDribble) {
        // Both crafts on the ball: it springs away from between them, off the player's too.
        const Vec3 next = game.models[kSlotOpponent].motion;
        KickBall(game, ballNow,
                 {(next.x + game.eye.x) * 0.5f, (next.y + game.eye.y) * 0.5f,
                  (next.z + game.eye.z) * 0.5f});
        RumbleGamepad(game.gamepad, GamepadRumbleKind::Kick);
    }
}

void BallWallsAndGoals(Game& game) {
    Model& ball = BallSlot(game);
    float* position = ball.transform.m;
    // Every comparison is strict: a ball exactly on a wall line, or exactly at x = +-1 on a
    // goal line, is not inside the mouth.
    if (position[12] < -kWall) {
        PlayAtBall(game, game.bounceSound);
        position[12] = -kWall;
        ball.motion.x = -ball.motion.x;
    }
    if (position[12] > kWall) {
        PlayAtBall(game, game.bounceSound);
        position[12] = kWall;
        ball.motion.x = -ball.motion.x;
    }
    if (position[14] < -kWall) {
        if (position[12] < kMouth && position[12] > -kMouth) {
            // The ball rolls on behind the line until the return glide takes it
            // (docs/quirks.md).
            Goal(game, 0);
        } else {
            PlayAtBall(game, game.bounceSound);
            position[14] = -kWall;
            ball.motion.z = -ball.motion.z;
        }
    }
    if (position[14] > kWall) {
        if (position[12] < kMouth && position[12] > -kMouth) {
            Goal(game, 1);
        } else {
            PlayAtBall(game, game.bounceSound);
            position[14] = kWall;
            ball.motion.z = -ball.motion.z;
        }
    }
}

void DampBall(Game& game) {
    Model& ball = BallSlot(game);
    // Half the speed goes per second; a frame of two seconds or more stops the ball.
    const float f = FrameFraction(1.0f - game.frameDelta * 0.5f);
    ball.motion.x *= f;
    ball.motion.y *= f;
    ball.motion.z *= f;
}

void Jitter(MatchRandom& random, Vec3& v, float r) {
    float* components[3] = {&v.x, &v.y, &v.z};
    for (float* component : components) {
        // The drift is built for draws of 0 to 32767; the generator reaches 2^31 - 1, as
        // glibc's does, and gives its top 15 bits.
        const int n = static_cast<int>(DrawMatchRandom(random) / (kMatchRandomMax / 32768 + 1));
        const float u = static_cast<float>(1.0 - (n + n) / 32767.0);
        *component = u * r + *component;
    }
}
