// What the game pad calls read and rumble: the first mapped pad through SDL, unless a test puts
// a backend of its own in (a scripted pad, or none whatever the machine has plugged in).
#pragma once

#include "platform/gamepad.h"

#include <cstdint>

struct GamepadBackend {
    bool (*read)(GamepadReading* reading);
    bool (*rumble)(uint16_t low, uint16_t high, uint32_t milliseconds);
};

// nullptr restores the real pads. Returns the backend it replaces, nullptr for the real ones.
const GamepadBackend* SetGamepadBackend(const GamepadBackend* backend);
