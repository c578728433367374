// Modal boxes: the error message box and the About box.
#pragma once

// Shows text in a modal box with the given caption, an information icon and one OK button,
// owned by the game window when it exists, laid out in lines that fit the 640 x 480 display.
// Returns when the box is closed. Where no box can be shown, "skimflare: CAPTION: TEXT" goes
// to standard error instead and it returns at once.
void ShowMessageBox(const char* caption, const char* text);

// Shows the About box (caption "About", the game's name, an OK button that Enter and Escape
// also press). Modal: returns when it is closed.
void ShowAboutBox(const char* caption, const char* text);

// Test hook: receives every box, its text as the caller gave it, instead of the screen
// (nullptr restores the real boxes).
using MessageBoxHandler = void (*)(const char* caption, const char* text);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
