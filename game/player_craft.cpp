#include "game/player_craft.h"

#include "game/game.h"
#include "game/player_input.h"
#include "game/vector_ops.h"

void PlayerStep(Game& game, const PlayerInput& input) {
    const float dt = game.frameDelta;
    // A positive steer lowers the heading, which turns the view to the right; full steer is
    // 2 radians per second.
    game.heading -= (dt * input.steer) * 2.0f;
    const Vec3 facing = Facing(game.heading);
    const float s = facing.x;
    const float c = facing.z;
    // Throttle -1 (top of the window) drives forward at 3.75 units per second, 0.25 stands
    // still, +1 (bottom) backs off at 2.25.
    const float k = 0.25f - input.throttle;
    const float stepX = ((s * dt) * k) * 3.0f;
    const float stepY = ((0.0f * dt) * k) * 3.0f;
    const float stepZ = ((dt * c) * k) * 3.0f;
    game.eye.x += stepX;
    game.eye.y = stepY + 1.0f;
    game.eye.z += stepZ;
    ClampToField(game.eye);
    game.lookAt = {game.eye.x + s, game.eye.y + 0.0f, game.eye.z + c};
}
