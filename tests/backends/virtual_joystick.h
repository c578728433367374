// Test helper: a software joystick that the platform's joystick reads like a real device.
#pragma once

#include <cstdint>

// Attaches a virtual joystick with the given axes, buttons and hats; false when the platform
// has no virtual joysticks. Only one exists at a time; attaching again replaces it.
bool VirtualJoystickAttach(int axes, int buttons, int hats);
void VirtualJoystickDetach();

// Positions as the device reports them: axes -32768 to 32767, buttons 0 or 1, hats as the
// classic bit set (1 up, 2 right, 4 down, 8 left).
void VirtualJoystickSetAxis(int axis, int16_t value);
void VirtualJoystickSetButton(int button, bool down);
void VirtualJoystickSetHat(int hat, uint8_t bits);
