// The display mode: the one saved at start, the one chosen for full screen, and taking the
// window to full screen in it and back to the desktop.
#include "platform/native/window_internal.h"
#include "platform/native/window_manager.h"
#include "platform/window.h"

#include <SDL.h>

namespace {

SDL_DisplayMode g_savedMode{};
SDL_DisplayMode g_gameMode{};
bool g_haveGameMode = false;

// Moves and sizes the window to the display's corner and the size given; a request that
// changes nothing is not made, since SDL waits for the window manager to carry out every move
// and resize.
void PlaceAtDisplayCorner(WindowHandle* window, int width, int height) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    if (x != bounds.x || y != bounds.y) {
        SDL_SetWindowPosition(window->sdl, bounds.x, bounds.y);
    }
    if (w != width || h != height) {
        SDL_SetWindowSize(window->sdl, width, height);
    }
}

// The window over the whole display.
void CoverDisplay(WindowHandle* window) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    PlaceAtDisplayCorner(window, bounds.w, bounds.h);
}

// SDL's Wayland backend lists display modes that it only emulates: the output keeps its own
// mode and the compositor scales the full-screen window up to it, stretching a 4:3 picture
// across a wide output. There full screen covers the output at its own size instead and the
// presenter letterboxes the picture, as on an X display without a mode of the picture's size.
bool ModesAreEmulated() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "wayland") == 0;
}

bool DisplayShowsMode(const SDL_DisplayMode& mode) {
    SDL_DisplayMode current{};
    return SDL_GetCurrentDisplayMode(0, &current) == 0 && current.w == mode.w &&
           current.h == mode.h && current.format == mode.format &&
           current.refresh_rate == mode.refresh_rate;
}

// Whether full screen switches the display to the game's mode: it has one of the picture's size.
bool SwitchesMode(const WindowHandle* window) {
    return g_haveGameMode && !ModesAreEmulated() && g_gameMode.w == window->pictureWidth &&
           g_gameMode.h == window->pictureHeight;
}

} // namespace

// Takes the window to full screen, in the game's mode when the display has one of the
// picture's size. SDL asks the window manager for full screen and waits up to 100 ms for it
// to act; on an X server that no manager runs nobody ever acts. There a borderless window
// over the whole display already is full screen, so the request is left out whenever it
// would change nothing else: the display shows the game's mode already, or no such mode
// exists. A real mode switch still goes through SDL.
void EnterFullScreen(WindowHandle* window) {
    if (g_haveGameMode) {
        SDL_SetWindowDisplayMode(window->sdl, &g_gameMode);
    }
    const bool managed = WindowManagerAnswers(window->sdl);
    if (SwitchesMode(window)) {
        if (!managed) {
            // Nobody moves the window when the mode changes under it: it goes to the corner
            // at the mode's size first (a desktop window left there is off the new display).
            PlaceAtDisplayCorner(window, g_gameMode.w, g_gameMode.h);
        }
        if (managed || !DisplayShowsMode(g_gameMode)) {
            SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN);
        }
        return;
    }
    // No mode of the picture's size: cover the whole display at its own mode, and let the
    // presenter scale the picture into it. Unmanaged, the window takes the picture with it;
    // SDL then finds it where it asks for it and only learns the new place and size.
    if (!managed) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(0, &bounds);
        PlaceWindowWithPicture(window, bounds.x, bounds.y, bounds.w, bounds.h);
    }
    CoverDisplay(window);
    if (managed) {
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void DisplaySaveCurrentMode() {
    if (EnsureVideo()) {
        SDL_GetCurrentDisplayMode(0, &g_savedMode);
    }
}

bool DisplayChangeMode(int width, int height, int bitsPerPixel) {
    if (!EnsureVideo()) {
        return false;
    }
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    wanted.format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_GetClosestDisplayMode(0, &wanted, &g_gameMode) == nullptr) {
        g_haveGameMode = false;
        return false;
    }
    g_haveGameMode = true;
    return true;
}

void DisplayKeepDesktopMode() {
    g_haveGameMode = false;
}

void DisplayRestoreMode() {
    WindowHandle* window = WindowLastCreated();
    if (window != nullptr && window->sdl != nullptr && window->fullScreen) {
        SDL_SetWindowFullscreen(window->sdl, 0);
        window->fullScreen = false;
    }
}

void WindowLeaveFullScreen(WindowHandle* window) {
    if (window == nullptr || window->sdl == nullptr) {
        return;
    }
    DisplayRestoreMode();
    // The size is set in any case: without a window manager the full-screen window covered
    // the display by its size alone, and SDL would keep it.
    int width = 0, height = 0;
    DesktopWindowSize(window, &width, &height);
    SDL_SetWindowBordered(window->sdl, SDL_TRUE);
    SDL_SetWindowResizable(window->sdl, SDL_TRUE);
    if (!SwitchesMode(window) && !WindowManagerAnswers(window->sdl)) {
        // Where SDL centres it; shrunk and moved in two steps, it would show black between.
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(0, &bounds);
        PlaceWindowWithPicture(window, bounds.x + (bounds.w - width) / 2,
                               bounds.y + (bounds.h - height) / 2, width, height);
    }
    SDL_SetWindowSize(window->sdl, width, height);
    window->givenWidth = width;
    window->givenHeight = height;
    SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    UpdateRenderTarget(window);
}

void WindowEnterFullScreen(WindowHandle* window) {
    if (window == nullptr || window->sdl == nullptr || window->fullScreen) {
        return;
    }
    SDL_SetWindowBordered(window->sdl, SDL_FALSE);
    window->fullScreen = true;
    EnterFullScreen(window);
    SDL_RaiseWindow(window->sdl);
    UpdateRenderTarget(window);
}
