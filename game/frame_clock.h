// The match's frame clock: the time of the last frame that ran, kept in g_game.
#pragma once

#include <cstdint>

struct Game;

// Restarts the frame clock at nowMs, the clock's reading now (start-up and the start of play).
// It asks for no redraw: at start-up nothing has been drawn yet, and before play starts the
// frames of the wait kept the picture current; a picture lost meanwhile asked for its own (an
// expose, a resize, a box over the window).
void ResetFrameClock(Game& game, uint32_t nowMs);
