/*
 * Finds the refresh rate of the screen a window is on, with 0 for an unknown one, and ties buffer
 * swaps to it.
 */
#include "platform/display_refresh.h"

#include "platform/native/window_internal.h"

#include <SDL.h>

int DisplayRefreshRate(WindowHandle* window) {
    SDL_Window* sdl = WindowSdl(window);
    SDL_DisplayMode mode{};
    // In a full screen of its own mode the window shows that mode; otherwise the display's.
    const Uint32 kind =
        sdl != nullptr ? SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so only equality after
    // the mask tells a mode of the window's own from a desktop-sized one.
    if (kind == SDL_WINDOW_FULLSCREEN && SDL_GetWindowDisplayMode(sdl, &mode) == 0 &&
        mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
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
    // SDL sets the interval on the current GL context, so one must be current on this thread.
    return SDL_GL_SetSwapInterval(inStep ? 1 : 0) == 0;
}
