// What answers the joystick calls: SDL's first joystick, unless a test puts a backend of its
// own in.
#pragma once

#include "platform/joystick.h"

struct JoystickBackend {
    uint32_t (*getCaps)(uint32_t id, JoystickCaps* caps);
    uint32_t (*getPosition)(uint32_t id, JoystickPosition* position);
};

// nullptr restores the device. Returns the backend it replaces, nullptr for the device.
const JoystickBackend* SetJoystickBackend(const JoystickBackend* backend);
