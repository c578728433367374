#include "input/gamepad.h"

#include "platform/gamepad.h"

#include <cstdint>

namespace {

// The stick's range onto -1 to 1 the way the joystick's axes are: its 65536 positions taken
// from 0, so the ends are exactly -1 and 1 and the centre lies just either side of 0.
float Normalise(int16_t value) {
    const double position = static_cast<int32_t>(value) + 32768;
    return static_cast<float>(position / 65535.0 * 2.0 - 1.0);
}

struct Rumble {
    uint16_t low, high; // the heavy and the light motor, 0 to 65535
    uint32_t milliseconds;
};

// A kick is the player's own quick strike: mostly the light motor, a tap of three frames,
// over before the ball is a craft length away. A crash is a body blow from the other craft:
// mostly the heavy motor, a quarter of a second, shorter than the crash sound's tail so that
// contacts in quick succession stay apart. A goal ends the round either way: both motors
// strong for 0.4 s, the longest, yet gone before the glide back to kick-off is half done.
Rumble RumbleFor(GamepadRumbleKind kind) {
    switch (kind) {
    case GamepadRumbleKind::Kick:
        return {0x2000, 0xA000, 90};
    case GamepadRumbleKind::Crash:
        return {0xC000, 0x4000, 250};
    case GamepadRumbleKind::Goal:
        return {0xFFFF, 0xC000, 400};
    }
    return {0, 0, 0};
}

} // namespace

bool GamepadPoll(GamepadState& pad) {
    GamepadReading reading{};
    if (!GamepadRead(&reading)) {
        pad.present = false;
        pad.start = false;
        pad.startPressed = false;
        return false;
    }
    pad.present = true;
    pad.x = Normalise(reading.leftX);
    pad.y = Normalise(reading.leftY);
    pad.face = reading.face;
    pad.startPressed = reading.start && !pad.start;
    pad.start = reading.start;
    return true;
}

void RumbleGamepad(const GamepadState& pad, GamepadRumbleKind kind) {
    if (!pad.present) {
        return;
    }
    const Rumble rumble = RumbleFor(kind);
    GamepadRumble(rumble.low, rumble.high, rumble.milliseconds);
}
