/*
 * Asks libwayland for the error of the last created window's display and latches a break in one
 * flag. DisplayConnectionLost only reads that flag, so CheckDisplayConnection has to run first.
 */
#include "platform/display_connection.h"

#include "platform/native/window_internal.h"
#include "platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

bool g_lost = false;

// The error libwayland keeps for a connection, through the copy of the library SDL loaded
// (the game does not link it): 0 while the connection holds.
int WaylandDisplayError(wl_display* display) {
    // RTLD_NOLOAD gives a handle only when the library is already loaded; the handle counts as a
    // reference, which dlclose below gives back.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return 0;
    }
    using GetError = int (*)(wl_display*);
    const auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    const int error = getError != nullptr ? getError(display) : 0;
    dlclose(library);
    return error;
}

} // namespace

void CheckDisplayConnection() {
    SDL_Window* sdl = WindowSdl(WindowLastCreated());
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version and fails without it.
    SDL_VERSION(&info.version);
    if (g_lost || sdl == nullptr || SDL_GetWindowWMInfo(sdl, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND) {
        return;
    }
    const int error = WaylandDisplayError(info.info.wl.display);
    if (error == 0) {
        return;
    }
    g_lost = true;
    const char* name = SDL_getenv("WAYLAND_DISPLAY");
    // The error is an errno value: EPIPE (32) prints as "Broken pipe".
    std::fprintf(stderr,
                 "skimflare: the display connection was lost (Wayland display \"%s\": %s)\n",
                 name != nullptr ? name : "wayland-0", std::strerror(error));
}

bool DisplayConnectionLost() {
    return g_lost;
}
