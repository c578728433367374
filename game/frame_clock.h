// The match's frame clock: the time of the last frame that ran, kept in g_game.
#pragma once

struct Game;

// Restarts the frame clock at the current time (start-up and the start of play).
void ResetFrameClock(Game& game);
