/*
 * Attaches one SDL virtual joystick and keeps it open, so the setters can move its controls
 * through the shared handle. A successful attach holds one reference on the joystick subsystem,
 * which detach gives back.
 */
#include "tests/backends/virtual_joystick.h"

#include <SDL.h>

namespace {

SDL_Joystick* g_virtual = nullptr;
SDL_JoystickID g_instance = -1;

} // namespace

bool VirtualJoystickAttach(int axes, int buttons, int hats) {
    VirtualJoystickDetach();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return false;
    }
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    g_virtual = SDL_JoystickOpen(index);
    if (g_virtual == nullptr) {
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    // Device indices shift as joysticks come and go, so the instance id is kept to find this one
    // again at detach.
    g_instance = SDL_JoystickInstanceID(g_virtual);
    return true;
}

void VirtualJoystickDetach() {
    // With nothing attached there is no subsystem reference to give back, so a first attach or a
    // repeated detach stops here.
    if (g_virtual == nullptr) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == g_instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickClose(g_virtual);
    g_virtual = nullptr;
    g_instance = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// SDL applies virtual values at its next joystick update; a reading taken before that still shows
// the old position.
void VirtualJoystickSetAxis(int axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(g_virtual, axis, value);
}

void VirtualJoystickSetButton(int button, bool down) {
    SDL_JoystickSetVirtualButton(g_virtual, button, down ? 1 : 0);
}

void VirtualJoystickSetHat(int hat, uint8_t bits) {
    SDL_JoystickSetVirtualHat(g_virtual, hat, bits);
}
