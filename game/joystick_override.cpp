/*
 * Device readings overwrite fields of the frame's input, the pad's polled state outranking the
 * joystick.
 */
#include "game/joystick_override.h"

#include "game/game.h"
#include "game/player_input.h"
#include "input/gamepad.h"
#include "input/joystick.h"

void PollGamepad(Game& game, PlayerInput& input) {
    // Pause is set here but not cleared, so a request already waiting survives.
    if (GamepadPoll(game.gamepad) && game.gamepad.startPressed) {
        input.pause = true;
    }
}

void ApplyJoystick(Game& game, PlayerInput& input) {
    const GamepadState& pad = game.gamepad;
    if (pad.present) {
        input.steer = pad.x;
        input.kick = pad.face;
        input.throttle = pad.y;
        return;
    }
    if (!JoystickPoll(game.joystick)) {
        // A failed poll leaves the input as it was.
        return;
    }
    input.steer = game.joystick.x;
    input.kick = game.joystick.buttons != 0;
    input.throttle = game.joystick.y;
}
