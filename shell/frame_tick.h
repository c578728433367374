// The paced frame: at most one simulated and drawn frame per 0.03 s, with the P pause (whose
// frame is drawn once more, the strip saying it is paused) and the freeze while the window is
// without the keyboard focus.
#pragma once

#include <cstdint>

struct Game;

// Runs a frame of g_game when at least 0.03 s have passed since the last one.
void FrameTick();

// While the match is paused no frame runs, so a picture lost with a change of the window's
// size (a switch to or from full screen, the player resizing the window) or a strip that says
// something new would stay as it was: this draws the paused frame again. Does nothing while
// the match runs, where the next frame draws it anyway.
void RedrawPausedFrame();

// Milliseconds until the next frame is due (0 when it is due now), for the message wait.
uint32_t MillisecondsUntilNextFrame(const Game& game);
