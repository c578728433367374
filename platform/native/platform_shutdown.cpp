#include "platform/platform_shutdown.h"

#include "platform/gamepad.h"
#include "platform/joystick.h"
#include "platform/quit_signals.h"
#include "platform/window.h"

#include <SDL.h>

void PlatformShutdown() {
    // Q and Escape have deleted the context already; a quit posted by anyone else has not.
    WindowDeleteGlContext(WindowMain());
    // The pad and joystick modules let go of their devices first, so that neither keeps a
    // handle SDL has freed.
    GamepadShutdown();
    JoystickShutdown();
    SetQuitSignalWake(nullptr);
    SDL_Quit();
}
