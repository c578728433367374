// Whether a window manager runs that would answer the window's requests (full screen, focus),
// and leaving the placing of a new window to it. Shared inside platform/ only.
#pragma once

#include <SDL.h>

// False only when the window lives on an X server that no window manager manages: a request
// for full screen then goes unanswered, and SDL waits 100 ms for the answer. True on any other
// video system, where one is always there.
bool WindowManagerAnswers(SDL_Window* window);

// The X11 half of the answer, for a display connection: true when the root names a check
// window that names itself, as a running manager keeps it (EWMH); false on a bare server and
// when the window the root names is gone (the manager has exited).
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display
bool X11WindowManagerRunning(_XDisplay* display);

// Leaves the placing of the hidden window to the window manager when it is mapped. SDL tells an
// X window manager that the program itself chose the position (the display's centre), and a
// manager honours that; the hint is taken back. Nothing to do on other video systems, where
// the compositor always places a new window.
void LetWindowManagerPlace(SDL_Window* window);
