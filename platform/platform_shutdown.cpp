#include "platform/platform_shutdown.h"

#include "platform/window.h"

#include <SDL.h>

void PlatformShutdown() {
    // Q and Escape have deleted the context already; a quit posted by anyone else has not.
    WindowDeleteGlContext(WindowMain());
    SDL_Quit();
}
