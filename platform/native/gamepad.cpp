#include "platform/gamepad.h"
#include "platform/backend_slot.h"
#include "platform/gamepad_backend.h"

#include <SDL.h>

namespace {

bool g_initialised = false;
bool g_unavailable = false;
SDL_GameController* g_pad = nullptr;

bool EnsureGameControllers() {
    if (g_initialised) {
        return true;
    }
    if (g_unavailable) {
        return false;
    }
    // Pads answer whether or not the window has the focus, as the joystick does; the frame
    // tick asks nothing of them while the focus is away.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The mapping database, SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE are
    // read here.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        g_unavailable = true;
        return false;
    }
    g_initialised = true;
    return true;
}

// The open pad, after dropping one that is gone and opening the first mapped device when
// none is open: a pad plugged in is used from the next read on.
SDL_GameController* FirstPad() {
    if (!EnsureGameControllers()) {
        return nullptr;
    }
    SDL_GameControllerUpdate();
    if (g_pad != nullptr && !SDL_GameControllerGetAttached(g_pad)) {
        SDL_GameControllerClose(g_pad);
        g_pad = nullptr;
    }
    for (int i = 0; g_pad == nullptr && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            g_pad = SDL_GameControllerOpen(i);
        }
    }
    return g_pad;
}

bool Down(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
}

bool DeviceRead(GamepadReading* reading) {
    SDL_GameController* pad = FirstPad();
    if (pad == nullptr) {
        return false;
    }
    reading->leftX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    reading->leftY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    reading->face = Down(pad, SDL_CONTROLLER_BUTTON_A) || Down(pad, SDL_CONTROLLER_BUTTON_B) ||
                    Down(pad, SDL_CONTROLLER_BUTTON_X) || Down(pad, SDL_CONTROLLER_BUTTON_Y);
    reading->start = Down(pad, SDL_CONTROLLER_BUTTON_START);
    return true;
}

bool DeviceRumble(uint16_t low, uint16_t high, uint32_t milliseconds) {
    return g_pad != nullptr && SDL_GameControllerRumble(g_pad, low, high, milliseconds) == 0;
}

const GamepadBackend kDevice{DeviceRead, DeviceRumble};
BackendSlot<GamepadBackend> g_backend{kDevice};

const GamepadBackend& Backend() {
    return g_backend.Current();
}

} // namespace

bool GamepadRead(GamepadReading* reading) {
    return Backend().read(reading);
}

bool GamepadRumble(uint16_t low, uint16_t high, uint32_t milliseconds) {
    return Backend().rumble(low, high, milliseconds);
}

const GamepadBackend& DeviceGamepadBackend() {
    return kDevice;
}

void GamepadShutdown() {
    if (g_pad != nullptr) {
        SDL_GameControllerClose(g_pad);
        g_pad = nullptr;
    }
    if (g_initialised) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        g_initialised = false;
    }
}

const GamepadBackend* SetGamepadBackend(const GamepadBackend* backend) {
    return g_backend.Set(backend);
}
