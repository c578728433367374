// The first joystick: its capabilities (axis ranges) and its position, buttons and hat.
#pragma once

#include <cstdint>

constexpr uint32_t kJoystickNoError = 0;
constexpr uint32_t kJoystickErrorParam = 165;
constexpr uint32_t kJoystickErrorUnplugged = 167;
constexpr uint32_t kJoystickReturnAll = 0xFF;
constexpr uint32_t kJoystickPovCentered = 0xFFFF;

struct JoystickCaps {
    uint32_t xMin, xMax;
    uint32_t yMin, yMax;
    uint32_t zMin, zMax;
    uint32_t rMin, rMax;
    uint32_t uMin, uMax;
    uint32_t vMin, vMax;
    uint32_t numButtons;
    uint32_t numAxes;
};

struct JoystickPosition {
    uint32_t size;
    uint32_t flags;
    uint32_t xPos, yPos, zPos, rPos, uPos, vPos;
    uint32_t buttons;
    uint32_t buttonNumber;
    uint32_t pov;
};

// Fills caps for joystick id; kJoystickNoError when it exists, kJoystickErrorUnplugged or
// kJoystickErrorParam otherwise.
uint32_t JoystickGetCaps(uint32_t id, JoystickCaps* caps);

// Fills the position record; kJoystickErrorUnplugged for a device that is not attached.
uint32_t JoystickGetPosition(uint32_t id, JoystickPosition* position);

// Closes the joystick and lets go of SDL's joystick layer; the next call starts it again.
void JoystickShutdown();
