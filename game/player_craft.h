// The player's craft, which is the camera: steering, throttle, the wall clamp and the view
// one unit ahead.
#pragma once

struct Game;
struct PlayerInput;

// One play frame of the player's craft: turn by steer, move by throttle, clamp, look ahead.
void PlayerStep(Game& game, const PlayerInput& input);
