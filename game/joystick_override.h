// A mapped game pad or a usable joystick takes over from the mouse and keyboard at the start
// of every frame.
#pragma once

struct Game;

// Polls the pad once a frame, before the pause test, paused or not: a press of its Start
// button sets the P entry of the key table, as a press of P does.
void PollGamepad(Game& game);

// First step of every simulated frame: the pad that this frame's poll found replaces steer,
// throttle and the space-bar entry of the key table from its left stick and face buttons;
// without one, a usable joystick does.
void ApplyJoystick(Game& game);
