// Test helper: keys and window events queued on the platform's own event queue as the
// keyboard and the window system deliver them, so PeekWindowMessage takes and translates them
// as it does real ones.
#pragma once

// A key by its position alone: the scancode as SDL numbers them, no keycode and no text.
void InjectKeyEvent(int scancode, bool down, bool alt, bool shift, bool repeat);

// The same for any layout: the key's label as SDL's keycode, and the text the key types
// (nullptr for none), queued right behind a key-down as the platform delivers it.
struct InjectedKey {
    int scancode;
    int keycode;
    const char* text;
    bool down;
    bool alt;
    bool shift;
    bool repeat;
};
void InjectKey(const InjectedKey& key);

// What the window system reports about the window.
enum class InjectedWindowEvent {
    Exposed,     // part of the window must be drawn again
    SizeChanged, // the window's size changed
    Close,       // the window's close button
    Quit,        // the session asks the program to end
};
void InjectWindowEvent(InjectedWindowEvent event);
