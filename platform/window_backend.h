// What shows the window's frames and reads its pointer: the screen, unless a test puts a
// backend of its own in.
#pragma once

struct WindowHandle;

struct WindowBackend {
    // Shows a finished frame, as WindowPresent is asked to; window may be nullptr.
    void (*present)(WindowHandle* window);
    // The pointer's position in picture pixels, as WindowCursorPosition answers it.
    void (*cursorPosition)(WindowHandle* window, int* x, int* y);
};

// nullptr restores the screen. Returns the backend it replaces, nullptr for the screen.
const WindowBackend* SetWindowBackend(const WindowBackend* backend);
