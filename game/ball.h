// The ball: sliding by its velocity, carried and kicked by the crafts, bounced off the walls,
// scored through the goal mouths, slowed over time, and drifting a little at kick-off.
#pragma once

#include "common/vec3.h"
#include "game/match_random.h"

struct Game;

// Moves the ball by its velocity over the frame; returns where it ends up, the ball position
// every later step of the frame starts from.
Vec3 IntegrateBall(Game& game);

// Sends the ball from ballNow away from `from` at 8 units per second, one unit clear of it,
// and plays the shoot sound at the ball.
void KickBall(Game& game, Vec3 ballNow, Vec3 from);

// Where a carried ball goes this frame: drawn from ballNow toward the carrier's point at the
// carry rate of 8 per second, with no velocity of its own.
void CarryBall(Game& game, Vec3 ballNow, Vec3 toward);

// The player's nose carries the ball; a held kick sends it away from the eye, and touching a
// ball the opponent is carrying knocks it away from the crafts' midpoint.
void PlayerTouch(Game& game, Vec3 ballNow, bool kick);

// Bounces off the four walls and counts a goal through either mouth.
void BallWallsAndGoals(Game& game);

// Slows the ball by half its speed per second.
void DampBall(Game& game);

// Adds a value drawn from the match's generator in [-r, r] to x, then y, then z.
void Jitter(MatchRandom& random, Vec3& v, float r);
