// What the game pad calls read and rumble: the first mapped pad through SDL, unless a backend of
// its own is put in: a test's (a scripted pad, or none whatever the machine has plugged in), or
// a played-back match's recorded readings.
#pragma once

#include "platform/gamepad.h"

#include <cstdint>

struct GamepadBackend {
    bool (*read)(GamepadReading* reading);
    bool (*rumble)(uint16_t low, uint16_t high, uint32_t milliseconds);
};

// nullptr restores the real pads. Returns the backend it replaces, nullptr for the real ones.
const GamepadBackend* SetGamepadBackend(const GamepadBackend* backend);

// The pads themselves as a backend, for one that passes their answers on (a match being
// recorded).
const GamepadBackend& DeviceGamepadBackend();
