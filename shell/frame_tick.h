// The paced frame: at most one simulated and drawn frame per 0.03 s (or at the frame rate the
// player chose), with the P pause (whose frame is drawn once more, the strip saying it is
// paused) and the freeze while the window is without the keyboard focus.
#pragma once

#include "game/frame_clock.h"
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

// Runs a frame of g_game when the frame gate lets one through: at least 0.03 s after the last
// one as designed.
void FrameTick();

// While the match is paused or without the focus no frame runs, so a picture lost with a
// change of the window's size (a switch to or from full screen, the player resizing the
// window) or under another window, or a strip that says something new, would stay as it was:
// this draws the frozen frame again. Does nothing while the match runs, where the next frame
// draws it anyway.
void RedrawFrozenFrame();

// Milliseconds until the next frame is due (0 when it is due now), for the message wait.
uint32_t MillisecondsUntilNextFrame(const Game& game);

// The frame gate from now on: the designed 30 ms one, or a schedule of one frame every periodUs
// (Gate60, Display). Before the first frame; a playback sets the recording's.
void SetFrameRate(FrameRate rate, uint32_t periodUs);

// The frame gate in force, and its period, for a recording's header.
FrameRate CurrentFrameRate(uint32_t* periodUs);
