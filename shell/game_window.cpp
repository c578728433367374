#include "shell/game_window.h"

#include "platform/dialog.h"
#include "platform/display_depth.h"
#include "platform/display_refresh.h"
#include "platform/last_error.h"
#include "platform/picture_size.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "settings/settings_text.h"
#include "shell/command_line.h"
#include "shell/controls_text.h"
#include "shell/frame_skip.h"
#include "shell/frame_tick.h"
#include "shell/key_actions.h"
#include "shell/player_settings.h"
#include "shell/volume_control.h"
#include "shell/wnd_proc.h"

#include <algorithm>
#include <cstdio>

WindowState g_windowState = {true,  false, nullptr, false, "", "", FrameRate::Gate30,
                             false, false, false,   0,     0};

namespace {

constexpr int kBitsPerPixel = 16;

WindowProcedure g_procedure = nullptr;

// A start that fails here ends the game at once and without a box (there is no window to own
// one), so the reason goes to standard error, with what the platform said where it said it.
void SayWhyNoWindow(const char* why) {
    const char* detail = PlatformLastError();
    if (detail[0] != '\0') {
        std::fprintf(stderr, "skimflare: %s (%s)\n", why, detail);
    } else {
        std::fprintf(stderr, "skimflare: %s\n", why);
    }
}

// A window or an OpenGL context fails for want of GL, or because the display has too few
// colours for any GL visual.
void SayWhyNoGl() {
    const int depth = DesktopBitsPerPixel();
    char why[112];
    if (depth == 0) {
        std::snprintf(why, sizeof why,
                      "the display's colours are in no format the game can draw to; it needs %d "
                      "bits per pixel or more",
                      kBitsPerPixel);
    } else if (depth > 0 && depth < kBitsPerPixel) {
        std::snprintf(why, sizeof why,
                      "the display has %d bits per pixel; the game needs %d or more", depth,
                      kBitsPerPixel);
    } else {
        std::snprintf(why, sizeof why, "no OpenGL on this display");
    }
    SayWhyNoWindow(why);
}

// The display rate's period from the display's refresh, 60 a second where the driver does not
// say; vsync where the driver takes it, so that each frame meets a refresh.
void StartFrameRate(WindowState& state) {
    if (state.frameRate != FrameRate::Display) {
        SetFrameRate(state.frameRate, kGate60PeriodUs);
        return;
    }
    state.swapsWithRefresh = WindowSwapInStepWithRefresh(state.mainWindow, true);
    const int refresh = DisplayRefreshRate(state.mainWindow);
    uint32_t period = kGate60PeriodUs;
    if (refresh >= 10 && refresh <= 1000) {
        period = static_cast<uint32_t>((1000000 + refresh / 2) / refresh);
    }
    SetFrameRate(FrameRate::Display, period);
}

// Full screen in the game's own mode, or in the display's as the player chose; false when the
// display has no mode for the game.
bool ChooseFullScreenMode(const WindowState& state) {
    if (state.keepDesktopMode) {
        DisplayKeepDesktopMode();
        return true;
    }
    return DisplayChangeMode(kPictureWidth, kPictureHeight, kBitsPerPixel);
}

// A desktop window the player made another size than the game gave it: the settings keep its
// size for the next start. This run goes on as designed, a window back from full screen at its
// opening size.
void KeepPlayersWindowSize(WindowState& state) {
    int width = 0, height = 0;
    if (!WindowDesktopSizeChanged(state.mainWindow, &width, &height)) {
        return;
    }
    g_playerSettings.inForce.windowWidth = std::clamp(width, kWindowSizeMin, kWindowSizeMax);
    g_playerSettings.inForce.windowHeight = std::clamp(height, kWindowSizeMin, kWindowSizeMax);
    KeepChangedSetting(SettingKey::WindowSize);
}

} // namespace

void RegisterGameClass() {
    RegisterGameClass(WndProc);
}

void RegisterGameClass(WindowProcedure procedure) {
    g_procedure = procedure;
}

bool CreateGameWindow() {
    WindowState& state = g_windowState;
    SetDesktopEntryId(kDesktopEntryId);
    if (!DisplayOpen()) {
        char tried[256];
        DisplayTried(tried, sizeof tried);
        char why[320];
        std::snprintf(why, sizeof why, "no display could be opened: %s", tried);
        SayWhyNoWindow(why);
        return false;
    }
    DisplaySaveCurrentMode();
    if (state.fullScreen && !ChooseFullScreenMode(state)) {
        SayWhyNoWindow("the display has no 640 x 480 mode or larger; --window plays in a window");
        return false;
    }
    if (state.sharp) {
        DisplayPrepareSharpScene();
    }
    state.mainWindow =
        WindowCreate(state.className, kPictureWidth, kPictureHeight, state.fullScreen, g_procedure);
    if (state.mainWindow == nullptr) {
        SayWhyNoGl();
        return false;
    }
    WindowDrawSharp(state.mainWindow, state.sharp);
    WindowScaleByWholeMultiples(state.mainWindow, state.wholeMultiples);
    if (state.windowWidth > 0 && state.windowHeight > 0) {
        WindowSetDesktopSize(state.mainWindow, state.windowWidth, state.windowHeight);
    }
    const IconImage icon = LoadIconImage(48);
    WindowSetIcon(state.mainWindow, {icon.size, icon.rgba});
    if (!WindowCreateGlContext(state.mainWindow)) {
        SayWhyNoGl();
        return false;
    }
    state.glContext = true;
    WindowShow(state.mainWindow);
    // Once shown, full screen has its mode, whose refresh the display rate follows. The rate
    // stays for the run: a recording holds one.
    StartFrameRate(state);
    if (state.fullScreen) {
        WindowShowCursor(false);
    }
    return true;
}

void RestoreDisplay() {
    WindowState& state = g_windowState;
    // The last moment the window is sure to be there as the player left it.
    if (state.glContext && !state.fullScreen) {
        KeepPlayersWindowSize(state);
    }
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

void ToggleFullScreen() {
    WindowState& state = g_windowState;
    // After RestoreDisplay the game is on its way out.
    if (!state.glContext) {
        return;
    }
    if (state.fullScreen) {
        WindowLeaveFullScreen(state.mainWindow);
        WindowShowCursor(true);
        state.fullScreen = false;
    } else {
        KeepPlayersWindowSize(state);
        if (!ChooseFullScreenMode(state)) {
            SayWhyNoWindow("the display has no 640 x 480 mode or larger; the game stays in its "
                           "window");
            return;
        }
        WindowEnterFullScreen(state.mainWindow);
        WindowShowCursor(false);
        state.fullScreen = true;
    }
    g_playerSettings.inForce.windowed = !state.fullScreen;
    KeepChangedSetting(SettingKey::Window);
    RedrawNextFrame();
}

intptr_t HandleDestroy() {
    RestoreDisplay();
    PostQuitMessage(0);
    return 0;
}

intptr_t HandleCommand(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const uint32_t command = static_cast<uint32_t>(wParam & 0xFFFF);
    if (command == kCommandAbout) {
        // The game's name and its version. Modal: the game's loop, and with it every frame,
        // stands still until it closes.
        char text[sizeof g_windowState.titleText + 32];
        std::snprintf(text, sizeof text, "%s %s", g_windowState.titleText, GameVersion());
        ShowMessageBox("About", text);
        RedrawNextFrame(); // the box lay over the picture
        return 0;
    }
    if (command == kCommandControls) {
        // Shown as the About box is, so it stands the match still the same way.
        ShowMessageBox("Controls", ControlsText(KeyBindingsInForce()).c_str());
        RedrawNextFrame();
        return 0;
    }
    if (command == kCommandFullScreen) {
        ToggleFullScreen();
        return 0;
    }
    if (command == kCommandVolumeDown || command == kCommandVolumeUp) {
        StepMasterVolume(command == kCommandVolumeUp ? kVolumeStep : -kVolumeStep);
        return 0;
    }
    if (command == kCommandMute) {
        ToggleMute();
        return 0;
    }
    if (command == kCommandExit) {
        RestoreDisplay();
        WindowDestroy(window);
        return 0;
    }
    return DefaultWindowProcedure(window, message, wParam, lParam);
}
