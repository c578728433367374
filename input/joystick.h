// The first joystick as the game sees it: probed once, polled every frame, overriding the mouse.
#pragma once

#include "platform/joystick.h"

#include <cstdint>

struct JoystickState {
    JoystickPosition info;
    JoystickCaps caps;
    uint32_t id;
    bool present;
    bool hasRUAxes;
    bool lastPollOk;
    float x, y, r, u;
    uint32_t buttons;
    uint32_t pov;
};

// Probes joystick 0; true when it is usable.
bool JoystickOpen(JoystickState& joystick);

// Takes a reading and normalises the axes; false when the joystick is absent or unplugged.
bool JoystickPoll(JoystickState& joystick);
