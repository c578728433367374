// The window-manager check on an X server of its own: a bare server answers that no manager
// runs, and so does a root whose check window is gone (the manager has exited) or does not
// name itself; only a live check window that names itself counts as a manager.
#include "platform/native/window_manager.h"
#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None among them) would break its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

TEST(WindowManagerCheckTest, OnlyALiveCheckWindowThatNamesItselfIsAManager) {
    OwnXServer server("640x480x24");
    ASSERT_FALSE(server.display().empty()) << "no Xvfb";
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(X11WindowManagerRunning(display)) << "a bare server";

    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(display);
    auto name = [&](Window on, Window named) {
        XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&named), 1);
    };
    enum class CheckWindow { Absent, Gone, NamesNothing, NamesTheRoot, NamesItself };
    struct Case {
        const char* name;
        CheckWindow checkWindow;
        bool managed;
    };
    const Case cases[] = {
        {"the root names no check window", CheckWindow::Absent, false},
        {"the check window is gone", CheckWindow::Gone, false},
        {"the check window names nothing", CheckWindow::NamesNothing, false},
        {"the check window names another window", CheckWindow::NamesTheRoot, false},
        {"the check window names itself", CheckWindow::NamesItself, true},
    };
    for (const Case& c : cases) {
        Window window = None;
        if (c.checkWindow != CheckWindow::Absent) {
            window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
            name(root, window);
            if (c.checkWindow == CheckWindow::NamesItself) {
                name(window, window);
            } else if (c.checkWindow == CheckWindow::NamesTheRoot) {
                name(window, root);
            } else if (c.checkWindow == CheckWindow::Gone) {
                XDestroyWindow(display, window);
                window = None;
            }
        }
        XSync(display, False);
        EXPECT_EQ(X11WindowManagerRunning(display), c.managed) << c.name;
        XDeleteProperty(display, root, check);
        if (window != None) {
            XDestroyWindow(display, window);
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
}

} // namespace
