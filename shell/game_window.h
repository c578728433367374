// The game's window: the display switch, the window and its GL context, their release, the
// switch between full screen and the desktop window, and the window commands (About, Exit,
// full screen, volume, controls) with the destroy handling.
#pragma once

#include "game/frame_clock.h"
#include "platform/window.h"

#include <cstdint>

struct WindowState {
    bool fullScreen;          // the display is in the game's mode until RestoreDisplay
    bool sharp;               // --sharp: the scene drawn at the drawable's resolution
    WindowHandle* mainWindow; // never cleared
    bool glContext;           // a GL context is current for the window
    char className[100];      // kStringClassName: also the window's text
    char titleText[100];      // kStringTitle
    // The frame rate a live match is played at, put in force once the window's GL context
    // exists (a playback sets the recording's after that).
    FrameRate frameRate;
    bool swapsWithRefresh; // the driver took vsync for a display frame rate
    bool keepDesktopMode;  // full screen keeps the display's mode instead of 640 x 480
    bool wholeMultiples;   // the picture scaled by whole multiples, unfiltered
    int windowWidth;       // the desktop window's size the player chose; 0 x 0: the game's
    int windowHeight;
};

extern WindowState g_windowState;

// Records the window procedure for the window that CreateGameWindow makes: WndProc, unless a
// playback brings its own.
void RegisterGameClass();
void RegisterGameClass(WindowProcedure procedure);

// Switches the display (in full screen), makes the window and its current GL context and
// shows it. False on any failure, after one line on standard error saying why.
bool CreateGameWindow();

// Puts the display mode back, shows the pointer and releases the GL context. Safe to repeat.
void RestoreDisplay();

// WM_DESTROY: restores the display and posts the quit message with code 0.
intptr_t HandleDestroy();

// Alt+Enter: from full screen to the desktop window (the display gets its mode back, the pointer
// shows) or back (the display in the game's mode again, the pointer hidden). The match is not
// touched. Stays as it is when the display has no mode for the game, saying so on stderr. The
// settings file keeps the new choice, and the window's size when the player changed it (for
// the next start).
void ToggleFullScreen();

// WM_COMMAND: kCommandAbout opens the About box, kCommandExit restores the display and destroys
// the window, kCommandFullScreen switches between full screen and the desktop window,
// kCommandVolumeDown and kCommandVolumeUp step the volume, kCommandMute mutes and unmutes,
// kCommandControls opens the controls box.
intptr_t HandleCommand(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
