// Where the boxes go: the screen, unless a test or tool puts a backend of its own in (the
// media inspector prints them).
#pragma once

struct DialogBackend {
    // Shows one box, its text as the caller gave it, and returns when it is closed.
    void (*show)(const char* caption, const char* text);
};

// nullptr restores the screen. Returns the backend it replaces, nullptr for the screen.
const DialogBackend* SetDialogBackend(const DialogBackend* backend);
