// The paced frame: at most one simulated and drawn frame per 0.03 s, with the P pause and the
// freeze while the window is without the keyboard focus.
#pragma once

#include "game/player_input.h"

#include <cstdint>

struct Game;

// The player's input between frames: the window procedure writes the pointer's, the keys' and
// the buttons' part as messages come; each frame that runs adds the pad's or the joystick's,
// hands it to the match, and takes out the pause it toggled and the kick a round start used.
extern PlayerInput g_playerInput;

// The longest frame the match is shown, in milliseconds: a longer one (a stall, the process
// stopped) reaches the match as this long.
constexpr uint32_t kLongestFrameMs = 250;

// Runs a frame of g_game when at least 0.03 s have passed since the last one.
void FrameTick();

// While the match is paused or without the focus no frame runs, so a picture lost with a
// change of the window's size (a switch to or from full screen, the player resizing the
// window) or under another window would stay lost: this draws the frozen frame again. Does
// nothing while the match runs, where the next frame draws it anyway.
void RedrawFrozenFrame();

// Milliseconds until the next frame is due (0 when it is due now), for the message wait.
uint32_t MillisecondsUntilNextFrame(const Game& game);
