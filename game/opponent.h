// The computer craft playing BLUE: chasing the ball or defending, dribbling toward the goal at
// z = +25 and shooting from close in, and the collision of the two crafts.
#pragma once

#include "common/vec3.h"

struct Game;

// One play frame of the opponent in its current mode (kept in its slot's `loaded`); a craft
// whose mode is neither kOpponentChase nor kOpponentDribble does nothing.
void OpponentStep(Game& game, Vec3 ballNow);

// Pushes the two crafts two units apart about their midpoint when they come within one unit.
void CraftsCollision(Game& game);
