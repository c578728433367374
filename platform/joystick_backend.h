// What answers the joystick calls: SDL's first joystick, unless a backend of its own is put
// in: a test's virtual stick, or a played-back match's recorded answers.
#pragma once

#include "platform/joystick.h"

struct JoystickBackend {
    uint32_t (*getCaps)(uint32_t id, JoystickCaps* caps);
    uint32_t (*getPosition)(uint32_t id, JoystickPosition* position);
};

// nullptr restores the device. Returns the backend it replaces, nullptr for the device.
const JoystickBackend* SetJoystickBackend(const JoystickBackend* backend);

// The device itself as a backend, for one that passes the device's answers on (a match being
// recorded).
const JoystickBackend& DeviceJoystickBackend();
