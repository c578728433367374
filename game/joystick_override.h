// A usable joystick takes over from the mouse and keyboard at the start of every frame.
#pragma once

struct Game;

// First step of every simulated frame: a usable joystick replaces steer, throttle and the
// space-bar entry of the key table.
void ApplyJoystick(Game& game);
