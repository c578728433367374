// A mapped game pad as the game sees it: polled once a frame, its left stick steering and
// driving as the joystick does, its face buttons the space bar and Start the P key, and short
// rumbles for what the player's hands should feel.
#pragma once

struct GamepadState {
    bool present;      // a pad answered the last poll
    float x, y;        // left stick, -1 (left, up) to 1 (right, down)
    bool face;         // a face button is held
    bool start;        // Start is held
    bool startPressed; // Start went down since the poll before
};

// Takes a reading; false, with present cleared, while no mapped pad is plugged in.
bool GamepadPoll(GamepadState& pad);

enum class GamepadRumbleKind { Kick, Crash, Goal };

// A short rumble on a pad that is present; nothing otherwise.
void RumbleGamepad(const GamepadState& pad, GamepadRumbleKind kind);
