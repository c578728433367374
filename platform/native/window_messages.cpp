// The window's messages: SDL's events translated into window messages, the queue of posted
// ones, and handing messages to the window procedure.
#include "platform/window.h"

#include "platform/display_connection.h"
#include "platform/keymap.h"
#include "platform/native/window_internal.h"
#include "platform/quit_signals.h"

#include <SDL.h>

#include <deque>

namespace {

// Holds the characters made by TranslateWindowMessage and the WM_QUIT of PostQuitMessage.
// PeekWindowMessage empties it from the front before it looks at SDL's events, so a typed
// character is delivered ahead of the next key.
std::deque<Message> g_posted;

// The first character of UTF-8 text; 0 for none or a broken sequence.
uint32_t FirstCharacter(const char* text) {
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then be
    // negative and pass the ASCII test.
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    if (b[0] < 0x80) {
        return b[0];
    }
    int more = 0;
    uint32_t c = 0;
    if ((b[0] & 0xE0) == 0xC0) {
        more = 1;
        c = b[0] & 0x1Fu;
    } else if ((b[0] & 0xF0) == 0xE0) {
        more = 2;
        c = b[0] & 0x0Fu;
    } else if ((b[0] & 0xF8) == 0xF0) {
        more = 3;
        c = b[0] & 0x07u;
    } else {
        return 0;
    }
    // Each further byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives 233,
    // which is é. Text cut short stops here too, because its terminating 0 is no continuation
    // byte, so nothing behind it is read.
    for (int i = 1; i <= more; ++i) {
        if ((b[i] & 0xC0) != 0x80) {
            return 0;
        }
        c = c << 6 | (b[i] & 0x3Fu);
    }
    return c;
}

// What a key typed comes as text right behind its key-down event, with Shift, AltGr and dead
// keys of the layout applied (Shift and "," type "?" on a French keyboard). Takes that text
// when it is next in the queue; text anywhere else belongs to another key.
bool TakeTypedText(uint32_t* character) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT) {
        return false;
    }
    // The event just peeked at is the first in the queue and is text, so filtering by type takes
    // that very one. Without the removal the text would stay queued and block the next look.
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    *character = FirstCharacter(next.text.text);
    return true;
}

// Fills in the message for one SDL event; false means that the event has none and the caller may
// go on to the next. The message is cleared first, so fields that a case leaves alone are 0.
bool TranslateEvent(const SDL_Event& event, Message* out) {
    *out = Message{};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int scancode = event.key.keysym.scancode;
        const int keycode = event.key.keysym.sym;
        const uint32_t virtualKey = VirtualKeyFromKey(scancode, keycode);
        if (virtualKey == 0) {
            return false;
        }
        const bool down = event.type == SDL_KEYDOWN;
        // SDL clears the modifier before it reports the release of Alt, so the key itself is
        // tested too; its release would otherwise come as WM_KEYUP after a WM_SYSKEYDOWN.
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
        if (alt) {
            out->message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        } else {
            out->message = down ? WM_KEYDOWN : WM_KEYUP;
        }
        out->wParam = virtualKey;
        // Bit 30 marks an auto-repeated key-down, bit 29 a key pressed with Alt.
        out->lParam = (event.key.repeat ? (1L << 30) : 0) | (alt ? (1L << 29) : 0) | 1;
        if (down) {
            uint32_t typed = 0;
            if (!TakeTypedText(&typed)) {
                const bool shifted = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                typed = CharacterFromKey(scancode, keycode, shifted);
            }
            out->character = typed;
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        out->message = WM_MOUSEMOVE;
        // x is in the low 16 bits and y in the next 16, in window units: (10, 2) gives 10 + 2 *
        // 65536 = 131082. The letterbox mapping of WindowCursorPosition is not applied.
        out->lParam = (event.motion.x & 0xFFFF) | ((event.motion.y & 0xFFFF) << 16);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
            out->message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            out->message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        } else {
            return false;
        }
        return true;
    }
    case SDL_QUIT:
        CheckDisplayConnection();
        out->message = WM_CLOSE;
        return true;
    case SDL_WINDOWEVENT:
        // By default SDL follows the closing of its last window with SDL_QUIT, so one click can
        // give two WM_CLOSE messages.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            out->message = WM_CLOSE;
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            out->message = WM_PAINT;
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            out->message = WM_SETFOCUS;
            return true;
        }
        // A minimised window takes no keys, whether or not the focus is reported gone too.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            out->message = WM_KILLFOCUS;
            return true;
        }
        // Shown again with the focus it never lost: the minimising took it away above.
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            SDL_Window* sdl = WindowSdl(WindowLastCreated());
            if (sdl == nullptr || (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) == 0) {
                return false;
            }
            out->message = WM_SETFOCUS;
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The target is brought up to date before WM_SIZE is handed out, so the window
            // procedure already finds the new picture area. The message itself carries no size.
            if (WindowHandle* window = WindowLastCreated(); window != nullptr) {
                UpdateRenderTarget(window);
            }
            out->message = WM_SIZE;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

bool PeekWindowMessage(Message* out, uint32_t maxWaitMs) {
    if (!g_posted.empty()) {
        *out = g_posted.front();
        g_posted.pop_front();
        return true;
    }
    // Asked before the check for SDL's events, so a quit signal gets through even while they are
    // not running.
    if (TakeQuitSignal()) {
        out->message = WM_CLOSE;
        return true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (TranslateEvent(event, out)) {
            return true;
        }
    }
    // Reached only with SDL's queue drained. One event ends the wait, even one without a message,
    // so false can come back before maxWaitMs has passed.
    if (maxWaitMs > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(maxWaitMs)) != 0) {
        return TranslateEvent(event, out);
    }
    return false;
}

// Belongs between PeekWindowMessage and dispatching: the character found with a key-down is queued
// as a message of its own, which the next peek returns. A WM_CHAR passed in again posts nothing.
void TranslateWindowMessage(const Message& message) {
    if (message.character == 0) {
        return;
    }
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        Message typed{};
        typed.message = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        typed.wParam = message.character;
        typed.lParam = message.lParam;
        typed.character = message.character;
        g_posted.push_back(typed);
    }
}

// The character field is not handed on; a window procedure gets typed text only as the wParam of
// WM_CHAR or WM_SYSCHAR.
intptr_t DispatchWindowMessage(WindowHandle* window, const Message& message) {
    return SendWindowMessage(window, message.message, message.wParam, message.lParam);
}

intptr_t SendWindowMessage(WindowHandle* window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    if (window == nullptr || window->procedure == nullptr) {
        return DefaultWindowProcedure(window, message, wParam, lParam);
    }
    return window->procedure(window, message, wParam, lParam);
}

// A window procedure that keeps WM_CLOSE to itself keeps the window open; passing it on to here
// destroys it.
intptr_t DefaultWindowProcedure(WindowHandle* window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) {
        WindowDestroy(window);
    }
    return 0;
}

// Waits behind messages already posted. PeekWindowMessage returns true for WM_QUIT as for any
// other, so the caller's loop has to test for it and take the exit code from wParam.
void PostQuitMessage(int exitCode) {
    Message quit{};
    quit.message = WM_QUIT;
    quit.wParam = static_cast<uintptr_t>(exitCode);
    g_posted.push_back(quit);
}
