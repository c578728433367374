// The game's window: the display switch, the borderless window and its GL context, their
// release, and the two window commands (About and Exit) with the destroy handling.
#pragma once

#include "platform/window.h"

#include <cstdint>

struct WindowState {
    bool fullScreen;          // the display is in the game's mode until RestoreDisplay
    WindowHandle* mainWindow; // never cleared
    bool glContext;           // a GL context is current for the window
    char className[100];      // string 109: also the window's text
    char titleText[100];      // string 103
};

extern WindowState g_windowState;

// Records the window procedure for the window that CreateGameWindow makes: WndProc, unless a
// playback brings its own.
void RegisterGameClass();
void RegisterGameClass(WindowProcedure procedure);

// Switches the display (in full screen), makes the window and its current GL context and
// shows it. False on any failure, with no message.
bool CreateGameWindow();

// Puts the display mode back, shows the pointer and releases the GL context. Safe to repeat.
void RestoreDisplay();

// WM_DESTROY: restores the display and posts the quit message with code 0.
intptr_t HandleDestroy();

// WM_COMMAND: 104 opens the About box, 105 restores the display and destroys the window.
intptr_t HandleCommand(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
