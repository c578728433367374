// The window and its GL context: making, showing and destroying the game's one window.
#include "platform/window.h"

#include "platform/gl_attributes.h"
#include "platform/native/window_internal.h"
#include "platform/native/window_manager.h"
#include "platform/quit_signals.h"
#include "platform/software_renderer.h"
#include "platform/window_scale.h"

#include <SDL.h>

#include <cstdlib>

namespace {

WindowHandle* g_mainWindow = nullptr;

// SDL's wait for an event ends only with an event; a signal taken on the game's own thread
// is none.
void PushWakeEvent() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

} // namespace

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // With no display SDL falls back to a driver that shows nothing, and the game would play
    // on unseen; that counts as no display unless the driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                 SDL_strcmp(driver, "dummy") == 0);
    if (invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // What the invisible driver said is no reason the player's display failed.
        SDL_ClearError();
        return false;
    }
    SetQuitSignalWake(PushWakeEvent);
    return true;
}

bool DisplayOpen() {
    return EnsureVideo();
}

void DisplayTried(char* out, int size) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool askedX = asked != nullptr && SDL_strcasecmp(asked, "x11") == 0;
    const bool askedWayland = asked != nullptr && SDL_strcasecmp(asked, "wayland") == 0;
    if (asked != nullptr && !askedX && !askedWayland) {
        SDL_snprintf(out, size, "tried the video driver \"%s\" that SDL_VIDEODRIVER names", asked);
    } else if (askedX || (asked == nullptr && x != nullptr && wayland == nullptr)) {
        SDL_snprintf(out, size, "tried the X display \"%s\"", x != nullptr ? x : "");
    } else if (askedWayland || (asked == nullptr && x == nullptr && wayland != nullptr)) {
        // Wayland clients fall back on this name where none is given.
        SDL_snprintf(out, size, "tried the Wayland display \"%s\"",
                     wayland != nullptr ? wayland : "wayland-0");
    } else if (x != nullptr) {
        SDL_snprintf(out, size, "tried the X display \"%s\" and the Wayland display \"%s\"", x,
                     wayland);
    } else {
        SDL_snprintf(out, size, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
}

SDL_Window* WindowSdl(WindowHandle* window) {
    return window != nullptr ? window->sdl : nullptr;
}

WindowHandle* WindowLastCreated() {
    return g_mainWindow;
}

void SetDesktopEntryId(const char* id) {
    // SDL reads both when its video starts. Its Wayland backend falls back on the X11 name, so
    // a class the player named for X11 alone still names the app_id.
    const bool named = std::getenv("SDL_VIDEO_WAYLAND_WMCLASS") != nullptr ||
                       std::getenv("SDL_VIDEO_X11_WMCLASS") != nullptr;
    if (!named) {
        setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
    }
}

void DesktopWindowSize(const WindowHandle* window, int* width, int* height) {
    if (window->chosenWidth > 0 && window->chosenHeight > 0) {
        *width = window->chosenWidth;
        *height = window->chosenHeight;
        return;
    }
    SDL_Rect usable{};
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = WholeScaleThatFits(usable.w, usable.h, window->pictureWidth, window->pictureHeight);
    }
    *width = window->pictureWidth * scale;
    *height = window->pictureHeight * scale;
}

WindowHandle* WindowCreate(const char* text, int width, int height, bool fullScreen,
                           WindowProcedure procedure) {
    if (!EnsureVideo()) {
        return nullptr;
    }
    // The visual is chosen when the window is made, so the GL pixel format is asked for here.
    SetGameGlAttributes();
    // SDL loads the GL driver with the first window made for GL, and llvmpipe reads its
    // thread count then; one thread unless DisplayPrepareSharpScene chose already.
    ChooseSoftwareRendererThreads();

    auto* window = new WindowHandle;
    window->pictureWidth = width;
    window->pictureHeight = height;
    SDL_Window* sdl = nullptr;
    if (fullScreen) {
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
        sdl = SDL_CreateWindow(text, 0, 0, width, height, flags);
    } else {
        int openWidth = width, openHeight = height;
        DesktopWindowSize(window, &openWidth, &openHeight);
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
        sdl = SDL_CreateWindow(text, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, openWidth,
                               openHeight, flags);
        window->givenWidth = openWidth;
        window->givenHeight = openHeight;
        if (sdl != nullptr) {
            LetWindowManagerPlace(sdl);
        }
    }
    if (sdl == nullptr) {
        delete window;
        return nullptr;
    }
    window->sdl = sdl;
    window->procedure = procedure;
    window->fullScreen = fullScreen;
    g_mainWindow = window;
    return window;
}

void DisplayPrepareSharpScene() {
    SDL_DisplayMode desktop{};
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        return;
    }
    // Full screen or maximised, the window's drawable can grow to the desktop, and alt+enter
    // takes it there during play: the picture's area of the desktop is the largest scene.
    const PictureTarget area =
        FitPicture(desktop.w, desktop.h, kPictureWidth, kPictureHeight, false);
    ChooseSoftwareRendererThreads(static_cast<long>(area.width) * area.height);
}

void WindowDrawSharp(WindowHandle* window, bool sharp) {
    window->sharp = sharp;
}

void WindowScaleByWholeMultiples(WindowHandle* window, bool wholeMultiples) {
    window->wholeMultiples = wholeMultiples;
}

void WindowSetDesktopSize(WindowHandle* window, int width, int height) {
    if (window == nullptr || window->sdl == nullptr) {
        return;
    }
    window->chosenWidth = width;
    window->chosenHeight = height;
    if (window->fullScreen) {
        return;
    }
    int w = 0, h = 0;
    DesktopWindowSize(window, &w, &h);
    window->givenWidth = w;
    window->givenHeight = h;
    SDL_SetWindowSize(window->sdl, w, h);
}

bool WindowDesktopSizeChanged(WindowHandle* window, int* width, int* height) {
    if (window == nullptr || window->sdl == nullptr || window->fullScreen) {
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    if (w <= 0 || h <= 0 || (w == window->givenWidth && h == window->givenHeight)) {
        return false;
    }
    // A window given more than the desktop holds was cut down by the window manager, not by
    // the player.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        (window->givenWidth + kWindowFrameWidth > usable.w ||
         window->givenHeight + kWindowFrameHeight > usable.h)) {
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

bool WindowCreateGlContext(WindowHandle* window) {
    window->gl = SDL_GL_CreateContext(window->sdl);
    if (window->gl == nullptr) {
        return false;
    }
    if (SDL_GL_MakeCurrent(window->sdl, window->gl) != 0) {
        return false;
    }
    UpdateRenderTarget(window);
    return true;
}

void WindowDeleteGlContext(WindowHandle* window) {
    if (window == nullptr || window->gl == nullptr) {
        return;
    }
    ReleasePicture(window);
    SDL_GL_MakeCurrent(window->sdl, nullptr);
    SDL_GL_DeleteContext(window->gl);
    window->gl = nullptr;
}

void WindowShow(WindowHandle* window) {
    SDL_ShowWindow(window->sdl);
    if (window->fullScreen) {
        EnterFullScreen(window);
    }
    SDL_RaiseWindow(window->sdl);
    SDL_SetWindowInputFocus(window->sdl);
    UpdateRenderTarget(window);
}

void WindowSetIcon(WindowHandle* window, const WindowIconImage& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba), image.size, image.size,
                                           32, image.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window->sdl, surface);
        SDL_FreeSurface(surface);
    }
}

void WindowShowCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WindowConfinePointer(WindowHandle* window, bool confined) {
    SDL_Window* sdl = WindowSdl(window);
    if (sdl == nullptr) {
        return;
    }
    const SDL_bool wanted = confined ? SDL_TRUE : SDL_FALSE;
    if (SDL_GetWindowMouseGrab(sdl) != wanted) {
        SDL_SetWindowMouseGrab(sdl, wanted);
    }
}

void WindowDestroy(WindowHandle* window) {
    if (window == nullptr || window->sdl == nullptr) {
        return;
    }
    SendWindowMessage(window, WM_DESTROY, 0, 0);
    WindowDeleteGlContext(window);
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
}

WindowHandle* WindowMain() {
    return (g_mainWindow != nullptr && g_mainWindow->sdl != nullptr) ? g_mainWindow : nullptr;
}
