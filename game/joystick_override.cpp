/*
 * Feeds a pad or joystick into the same steer, throttle and key entries that the match steps read.
 */
#include "game/joystick_override.h"

#include "game/game.h"
#include "input/gamepad.h"
#include "input/joystick.h"
#include "platform/messages.h"

void PollGamepad(Game& game) {
    if (GamepadPoll(game.gamepad) && game.gamepad.startPressed) {
        game.keys[VK_P] = 1;
    }
}

void ApplyJoystick(Game& game) {
    const GamepadState& pad = game.gamepad;
    if (pad.present) {
        game.steer = pad.x;
        // Written every frame while a pad is present, so an unpressed face button clears the entry
        // too.
        game.keys[VK_SPACE] = pad.face ? 1 : 0;
        game.throttle = pad.y;
        return;
    }
    if (!JoystickPoll(game.joystick)) {
        return;
    }
    game.steer = game.joystick.x;
    game.keys[VK_SPACE] = game.joystick.buttons != 0 ? 1 : 0;
    game.throttle = game.joystick.y;
}
