#include "shell/game_window.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/frame_skip.h"
#include "shell/wnd_proc.h"

WindowState g_windowState = {true, nullptr, false, "", ""};

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBitsPerPixel = 16;

WindowProcedure g_procedure = nullptr;

} // namespace

void RegisterGameClass() {
    g_procedure = WndProc;
}

bool CreateGameWindow() {
    WindowState& state = g_windowState;
    DisplaySaveCurrentMode();
    if (state.fullScreen && !DisplayChangeMode(kWidth, kHeight, kBitsPerPixel)) {
        return false;
    }
    state.mainWindow =
        WindowCreate(state.className, kWidth, kHeight, state.fullScreen, g_procedure);
    if (state.mainWindow == nullptr) {
        return false;
    }
    const IconImage icon = LoadIconImage(48);
    WindowSetIcon(state.mainWindow, {icon.size, icon.rgba});
    if (!WindowCreateGlContext(state.mainWindow)) {
        return false;
    }
    state.glContext = true;
    WindowShow(state.mainWindow);
    if (state.fullScreen) {
        WindowShowCursor(false);
    }
    return true;
}

void RestoreDisplay() {
    WindowState& state = g_windowState;
    if (state.fullScreen) {
        DisplayRestoreMode();
        WindowShowCursor(true);
        state.fullScreen = false;
    }
    if (state.glContext) {
        WindowDeleteGlContext(state.mainWindow);
        state.glContext = false;
    }
}

intptr_t HandleDestroy() {
    RestoreDisplay();
    PostQuitMessage(0);
    return 0;
}

intptr_t HandleCommand(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const uint32_t command = static_cast<uint32_t>(wParam & 0xFFFF);
    if (command == kCommandAbout) {
        // Modal: the game's loop, and with it every frame, stands still until it closes.
        ShowMessageBox("About", g_windowState.titleText);
        RedrawNextFrame(); // the box lay over the picture
        return 0;
    }
    if (command == kCommandExit) {
        RestoreDisplay();
        WindowDestroy(window);
        return 0;
    }
    return DefaultWindowProcedure(window, message, wParam, lParam);
}
