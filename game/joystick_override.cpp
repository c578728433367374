#include "game/joystick_override.h"

#include "game/game.h"
#include "input/joystick.h"
#include "platform/messages.h"

void ApplyJoystick(Game& game) {
    if (!JoystickPoll(game.joystick)) {
        return;
    }
    game.steer = game.joystick.x;
    game.keys[VK_SPACE] = game.joystick.buttons != 0 ? 1 : 0;
    game.throttle = game.joystick.y;
}
