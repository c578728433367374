// Test helper: a software game pad or plain joystick that SDL lists like a plugged-in device.
// A pad (SDL's game-controller type) comes with SDL's own mapping of its buttons and axes; a
// plain joystick has none unless SDL_GAMECONTROLLERCONFIG gives it one. Every rumble asked of
// the device is recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class VirtualDeviceKind { Pad, PlainJoystick };

// A pad's inputs as SDL numbers them (its buttons and axes in SDL's order).
constexpr int kPadAxisLeftX = 0, kPadAxisLeftY = 1, kPadAxisRightX = 2;
constexpr int kPadButtonA = 0, kPadButtonB = 1, kPadButtonX = 2, kPadButtonY = 3,
              kPadButtonBack = 4, kPadButtonStart = 6, kPadButtonLeftShoulder = 9,
              kPadButtonDpadUp = 11;

// Plugs a device in: a pad with all of SDL's pad buttons and axes, or a plain joystick with
// four axes and eight buttons. False when SDL has no virtual devices. One at a time; plugging
// in again replaces it.
bool VirtualDeviceAttach(VirtualDeviceKind kind);

// Unplugs the device and lets go of the SDL joystick layer the helper started.
void VirtualDeviceDetach();

// Positions as the device reports them: axes -32768 to 32767, buttons up or down.
void VirtualDeviceSetAxis(int axis, int16_t value);
void VirtualDeviceSetButton(int button, bool down);

// SDL's GUID of the plugged-in device, as a mapping line names it.
std::string VirtualDeviceGuid();

struct RumbleRequest {
    uint16_t low, high;
};
// Every rumble asked of the device since it was plugged in (SDL asks for 0, 0 to end one).
std::vector<RumbleRequest> VirtualDeviceRumbles();
