// Asking an X server whether a window manager runs, and the placement hints it reads.
#include "platform/native/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window that a property of the given window names, or None.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

// Catches the error for a window that no longer exists instead of letting Xlib report it.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

#endif

} // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
// The check the window-manager standard (EWMH) gives: the root names a window, and that window
// names itself. A stale root property (the manager has exited) fails the second test.
bool X11WindowManagerRunning(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const Window manager = WindowProperty(display, root, check);
    if (manager == None) {
        return false;
    }
    XSync(display, False);
    auto* previous = XSetErrorHandler(IgnoreError);
    const Window named = WindowProperty(display, manager, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return named == manager;
}

void X11LeavePlacement(Display* display, Window window) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    long supplied = 0;
    if (XGetWMNormalHints(display, window, hints, &supplied) != 0) {
        hints->flags &= ~(USPosition | PPosition);
        XSetWMNormalHints(display, window, hints);
        XFlush(display);
    }
    XFree(hints);
}
#endif

bool WindowManagerAnswers(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return X11WindowManagerRunning(info.info.x11.display);
    }
#endif
    return true;
}

void LetWindowManagerPlace(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) {
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        X11LeavePlacement(info.info.x11.display, info.info.x11.window);
    }
#endif
}
