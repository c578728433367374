#include "platform/display_refresh.h"

#include "platform/native/window_internal.h"

#include <SDL.h>

int DisplayRefreshRate(WindowHandle* window) {
    SDL_Window* sdl = WindowSdl(window);
    SDL_DisplayMode mode{};
    const int display = sdl != nullptr ? SDL_GetWindowDisplayIndex(sdl) : 0;
    if (SDL_GetCurrentDisplayMode(display >= 0 ? display : 0, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool WindowSwapInStepWithRefresh(WindowHandle* window, bool inStep) {
    if (window == nullptr || window->gl == nullptr) {
        return false;
    }
    return SDL_GL_SetSwapInterval(inStep ? 1 : 0) == 0;
}
