// A mapped game pad or a usable joystick takes over from the mouse and keyboard in every frame
// that runs: what it supplies goes into the frame's PlayerInput before the match sees it.
#pragma once

struct Game;
struct PlayerInput;

// Polls the pad once a frame, before the pause test, paused or not: a press of its Start
// button asks for the pause toggle, as P does.
void PollGamepad(Game& game, PlayerInput& input);

// Before every simulated frame: the pad that this frame's poll found replaces steer, throttle
// and the kick from its left stick and face buttons; without one, a usable joystick (polled
// here, once a frame) does. What it wrote stays when it goes: steer, throttle and the kick keep
// its last values until the mouse or a key changes them (docs/quirks.md).
void ApplyJoystick(Game& game, PlayerInput& input);
