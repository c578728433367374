/*
 * Stores one clock reading as both milliseconds and seconds, so the two agree.
 */
#include "game/frame_clock.h"

#include "game/game.h"
#include "platform/clock.h"

#include <cstdint>

void ResetFrameClock(Game& game) {
    const uint32_t now = ClockMilliseconds();
    game.lastFrameMs = now;
    game.lastFrameTime = static_cast<float>(now / 1000.0);
}
