// The pointer over the game: hidden in full screen, where it would sit on the picture, shown in
// the desktop window, and each again after Alt+Enter either way. The game's window on an X
// server of its own, the pointer as the server shows it.
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/game_window.h"
#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
// After gtest: Xlib's macros (None among them) would break its names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

void PumpFor(int milliseconds) {
    Message message{};
    for (int waited = 0; waited < milliseconds; waited += 10) {
        while (PeekWindowMessage(&message, 10)) {
            DispatchWindowMessage(g_windowState.mainWindow, message);
        }
    }
}

// Whether the server shows any pixel of the pointer's image.
bool PointerShows(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        return false;
    }
    bool shows = false;
    for (int i = 0; i < image->width * image->height; ++i) {
        shows = shows || (image->pixels[i] >> 24) != 0;
    }
    XFree(image);
    return shows;
}

// Waits up to 10 s for the pointer to show or not, pumping the game's messages meanwhile.
bool PointerBecomes(Display* display, bool shown) {
    for (int waited = 0; waited < 10000; waited += 50) {
        if (PointerShows(display) == shown) {
            return true;
        }
        PumpFor(50);
    }
    return false;
}

// Runs in a fresh process (the death-test child), so that SDL meets only this X server.
int WatchThePointer() {
    OwnXServer server("640x480x24");
    if (server.display().empty()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 2;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    Display* display = XOpenDisplay(server.display().c_str());
    int eventBase = 0, errorBase = 0;
    if (display == nullptr || !XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "no XFixes on the server\n");
        return 2;
    }
    RegisterGameClass();
    if (!CreateGameWindow()) {
        std::fprintf(stderr, "no game window\n");
        return 3;
    }
    WindowPresent(g_windowState.mainWindow);
    if (std::system("xdotool mousemove 320 240") != 0) {
        return 4;
    }
    int failures = 0;
    const struct {
        const char* when;
        bool toggle;
        bool shown;
    } steps[] = {
        {"full screen at start", false, false},
        {"the desktop window after Alt+Enter", true, true},
        {"full screen again", true, false},
    };
    for (const auto& step : steps) {
        if (step.toggle) {
            ToggleFullScreen();
            WindowPresent(g_windowState.mainWindow);
            // The pointer over the window wherever it went.
            if (std::system("xdotool mousemove 330 250 mousemove 320 240") != 0) {
                return 4;
            }
        }
        const bool ok = PointerBecomes(display, step.shown);
        std::fprintf(stderr, "%s: the pointer is %s\n", step.when,
                     PointerShows(display) ? "shown" : "hidden");
        failures += ok ? 0 : 1;
    }
    RestoreDisplay();
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}

class PointerHiddenTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PointerHiddenTest, HiddenInFullScreenAndShownInTheDesktopWindow) {
    EXPECT_EXIT(std::_Exit(WatchThePointer()), ::testing::ExitedWithCode(0), "");
}

} // namespace
