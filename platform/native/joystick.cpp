/*
 * Reads one joystick through SDL and reports its limits and its state as unsigned axes, a button
 * mask and a hat angle. The public calls go through a backend slot built around the SDL device.
 * Both device calls accept only id 0 and share one handle, opened on demand. Shutdown closes it
 * and stops the subsystem, and a later device call starts both again.
 */
#include "platform/joystick.h"

#include "platform/backend_slot.h"
#include "platform/joystick_backend.h"

#include <SDL.h>

namespace {

constexpr uint32_t kAxisMax = 65535;
// The held buttons go into a 32-bit mask, one bit each, so later buttons are neither reported nor
// counted.
constexpr int kMaxButtons = 32;

bool g_initialised = false;
SDL_Joystick* g_joystick = nullptr;

// The first joystick, opened on demand and dropped once it is detached, so that a device
// plugged in again is picked up by the next call. nullptr while there is none.
SDL_Joystick* FirstJoystick() {
    if (!g_initialised) {
        // The classic joystick API answers whether or not the window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            // The flag stays false, so the next call tries the subsystem again.
            return nullptr;
        }
        g_initialised = true;
    }
    // Refreshes attachment as well as axes, buttons and hats, so it comes before the check below
    // and before the callers read any state.
    SDL_JoystickUpdate();
    if (g_joystick != nullptr && !SDL_JoystickGetAttached(g_joystick)) {
        SDL_JoystickClose(g_joystick);
        g_joystick = nullptr;
    }
    if (g_joystick == nullptr && SDL_NumJoysticks() > 0) {
        g_joystick = SDL_JoystickOpen(0);
    }
    return g_joystick;
}

// Shifts SDL's signed range up to start at zero: -32768 becomes 0, a centred 0 becomes 32768 and
// 32767 becomes kAxisMax. An axis the device lacks also reads 0, like one pushed to its low end;
// the caps tell them apart, with a maximum of 0.
uint32_t AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) {
        return 0;
    }
    return static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

// Point of view in hundredths of a degree clockwise from forward.
uint32_t PointOfView(SDL_Joystick* joystick) {
    if (SDL_JoystickNumHats(joystick) < 1) {
        return kJoystickPovCentered;
    }
    switch (SDL_JoystickGetHat(joystick, 0)) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return kJoystickPovCentered;
    }
}

uint32_t DeviceCaps(uint32_t id, JoystickCaps* caps) {
    if (id != 0 || caps == nullptr) {
        return kJoystickErrorParam;
    }
    SDL_Joystick* joystick = FirstJoystick();
    if (joystick == nullptr) {
        return kJoystickErrorUnplugged;
    }
    int axes = SDL_JoystickNumAxes(joystick);
    int buttons = SDL_JoystickNumButtons(joystick);
    *caps = JoystickCaps{};
    // X and Y are the first two axes, R and U the next two; Z and V are never reported.
    caps->xMax = axes > 0 ? kAxisMax : 0;
    caps->yMax = axes > 1 ? kAxisMax : 0;
    caps->rMax = axes > 2 ? kAxisMax : 0;
    caps->uMax = axes > 3 ? kAxisMax : 0;
    caps->numButtons = static_cast<uint32_t>(buttons < kMaxButtons ? buttons : kMaxButtons);
    // Held between 0 and 4: a device with six axes reports 4, and a negative count, SDL's sign of
    // an error, reports 0.
    caps->numAxes = static_cast<uint32_t>(axes < 4 ? (axes > 0 ? axes : 0) : 4);
    return kJoystickNoError;
}

uint32_t DevicePosition(uint32_t id, JoystickPosition* position) {
    if (id != 0 || position == nullptr) {
        return kJoystickErrorParam;
    }
    SDL_Joystick* joystick = FirstJoystick();
    if (joystick == nullptr) {
        return kJoystickErrorUnplugged;
    }
    position->xPos = AxisPosition(joystick, 0);
    position->yPos = AxisPosition(joystick, 1);
    position->zPos = 0;
    position->rPos = AxisPosition(joystick, 2);
    position->uPos = AxisPosition(joystick, 3);
    position->vPos = 0;
    uint32_t bits = 0;
    uint32_t pressed = 0;
    int buttons = SDL_JoystickNumButtons(joystick);
    for (int i = 0; i < buttons && i < kMaxButtons; ++i) {
        if (SDL_JoystickGetButton(joystick, i) != 0) {
            // Buttons 0 and 3 held together give bits 0x9 and a pressed count of 2.
            bits |= 1u << i;
            ++pressed;
        }
    }
    position->buttons = bits;
    // How many buttons are held, not the index of one.
    position->buttonNumber = pressed;
    position->pov = PointOfView(joystick);
    return kJoystickNoError;
}

const JoystickBackend kDevice{DeviceCaps, DevicePosition};
BackendSlot<JoystickBackend> g_backend{kDevice};

const JoystickBackend& Backend() {
    return g_backend.Current();
}

} // namespace

uint32_t JoystickGetCaps(uint32_t id, JoystickCaps* caps) {
    return Backend().getCaps(id, caps);
}

uint32_t JoystickGetPosition(uint32_t id, JoystickPosition* position) {
    return Backend().getPosition(id, position);
}

const JoystickBackend& DeviceJoystickBackend() {
    return kDevice;
}

// Clearing the handle and the flag makes a second call do nothing and lets a later read open the
// device afresh.
void JoystickShutdown() {
    if (g_joystick != nullptr) {
        SDL_JoystickClose(g_joystick);
        g_joystick = nullptr;
    }
    if (g_initialised) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        g_initialised = false;
    }
}

const JoystickBackend* SetJoystickBackend(const JoystickBackend* backend) {
    return g_backend.Set(backend);
}
