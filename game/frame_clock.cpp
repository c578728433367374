/*
 * Stores one clock reading both as whole milliseconds and as float seconds.
 */
#include "game/frame_clock.h"

#include "game/game.h"

void ResetFrameClock(Game& game, uint32_t nowMs) {
    game.lastFrameMs = nowMs;
    game.lastFrameTime = static_cast<float>(nowMs / 1000.0);
}
