/*
 * Builds SDL events by hand and pushes them on SDL's queue, starting the event subsystem first
 * when it is not running. InjectKeyEvent fills an InjectedKey and goes through InjectKey, so both
 * kinds of key take the same path.
 */
#include "tests/backends/injected_events.h"

#include <SDL.h>

namespace {

void StartEvents() {
    // SDL counts each start of a subsystem, so checking first keeps repeated injections from
    // raising that count.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
}

} // namespace

void InjectKey(const InjectedKey& key) {
    StartEvents();
    SDL_Event event{};
    event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = key.repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key.scancode);
    event.key.keysym.sym = key.keycode;
    // Only the left-hand modifier bits are used; Alt and Shift together give KMOD_LALT |
    // KMOD_LSHIFT.
    event.key.keysym.mod =
        static_cast<Uint16>((key.alt ? KMOD_LALT : 0) | (key.shift ? KMOD_LSHIFT : 0));
    SDL_PushEvent(&event);
    if (key.down && key.text != nullptr) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        // The event's text is a fixed-size array, so longer text is cut to fit and still ends in a
        // null.
        SDL_strlcpy(text.text.text, key.text, sizeof text.text.text);
        SDL_PushEvent(&text);
    }
}

void InjectKeyEvent(int scancode, bool down, bool alt, bool shift, bool repeat) {
    // No label and no text: the key is named and types by its position.
    InjectedKey key{};
    key.scancode = scancode;
    key.keycode = 0;
    key.down = down;
    key.alt = alt;
    key.shift = shift;
    key.repeat = repeat;
    InjectKey(key);
}

void InjectWindowEvent(InjectedWindowEvent kind) {
    StartEvents();
    SDL_Event event{};
    // Quit is an SDL event type of its own, while the other kinds are subtypes of SDL_WINDOWEVENT.
    if (kind == InjectedWindowEvent::Quit) {
        event.type = SDL_QUIT;
    } else {
        event.type = SDL_WINDOWEVENT;
        switch (kind) {
        case InjectedWindowEvent::Exposed:
            event.window.event = SDL_WINDOWEVENT_EXPOSED;
            break;
        case InjectedWindowEvent::SizeChanged:
            event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            // For a size change SDL carries the new width in data1 and the height in data2.
            event.window.data1 = 800;
            event.window.data2 = 600;
            break;
        // Quit was taken above, so Close is the one named kind left for this branch.
        default:
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        }
    }
    SDL_PushEvent(&event);
}
