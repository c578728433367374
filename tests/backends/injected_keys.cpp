/*
 * Turns a described key into SDL events on SDL's own queue: a key-down or key-up, followed by a
 * text input event when a pressed key also types something. The event subsystem is started on
 * first need.
 */
#include "tests/backends/injected_keys.h"

#include <SDL.h>

void InjectKey(const InjectedKey& key) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    SDL_Event event{};
    event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = key.repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key.scancode);
    event.key.keysym.sym = key.keycode;
    event.key.keysym.mod =
        static_cast<Uint16>((key.alt ? KMOD_LALT : 0) | (key.shift ? KMOD_LSHIFT : 0));
    SDL_PushEvent(&event);
    // A release never types, and null text leaves the key-down on its own.
    if (key.down && key.text != nullptr) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, key.text, sizeof text.text.text);
        SDL_PushEvent(&text);
    }
}

void InjectKeyEvent(int scancode, bool down, bool alt, bool shift, bool repeat) {
    // No label and no text: the key is named and types by its position.
    InjectedKey key{};
    key.scancode = scancode;
    // Keycode 0 is SDLK_UNKNOWN, so the scancode alone identifies the key.
    key.keycode = 0;
    key.down = down;
    key.alt = alt;
    key.shift = shift;
    key.repeat = repeat;
    InjectKey(key);
}
