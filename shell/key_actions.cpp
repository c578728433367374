#include "shell/key_actions.h"

#include "platform/messages.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/frame_tick.h"

#include <cstring>

namespace {

// Every virtual-key code the platform hands on lies below 255.
constexpr int kKeyCount = 255;

struct KeyActions {
    KeyBindings bindings{};
    // Every key as it is now, by code; the steering reads it, so that a key bound to steer
    // needs no entry of the match's table (whose space and P entries belong to kick and pause).
    uint8_t held[kKeyCount] = {};
};

KeyActions g_keys;

bool InTable(uintptr_t code) {
    return code < static_cast<uintptr_t>(kKeyCount);
}

// The match reads only the kick and the pause: they follow the keys bound to them, so that
// Space and P bound to something else no longer kick or pause. A key-up clears its field again,
// so a pause key pressed and let go between two frames is never seen, and a held key's
// auto-repeat sets its field again after a frame took it: quirks kept on purpose
// (docs/quirks.md).
void SetMatchKey(uintptr_t code, bool down) {
    const KeyBindings& b = g_keys.bindings;
    if (code == b.kick) {
        g_playerInput.kick = down;
    }
    if (code == b.pause) {
        g_playerInput.pause = down;
    }
}

// The keys write the axis they move only when one of its keys changes, as the mouse writes
// both only when it moves: the last of the two to move steers.
void Steer(uintptr_t code) {
    const KeyBindings& b = g_keys.bindings;
    if (code == b.turnLeft || code == b.turnRight) {
        g_playerInput.steer = SteerFromKeys(b, g_keys.held, kKeyCount);
    }
    if (code == b.forward || code == b.back) {
        g_playerInput.throttle = ThrottleFromKeys(b, g_keys.held, kKeyCount);
    }
}

} // namespace

const KeyBindings& KeyBindingsInForce() {
    return g_keys.bindings;
}

void SetKeyBindings(const KeyBindings& bindings) {
    g_keys.bindings = bindings;
    std::memset(g_keys.held, 0, sizeof g_keys.held);
}

void KeyPressed(WindowHandle* window, uintptr_t code, bool repeated) {
    SetMatchKey(code, true);
    if (code == VK_Q || code == VK_ESCAPE) {
        SendWindowMessage(window, WM_DESTROY, 0, 0);
        return;
    }
    if (!InTable(code)) {
        return;
    }
    g_keys.held[code] = 1;
    Steer(code);
    const KeyBindings& b = g_keys.bindings;
    // The volume steps on while its key is held; a mute or a box at every repeat would only
    // flicker (and the box, modal, would never let go).
    if (code == b.volumeDown) {
        SendWindowMessage(window, WM_COMMAND, kCommandVolumeDown, 0);
    } else if (code == b.volumeUp) {
        SendWindowMessage(window, WM_COMMAND, kCommandVolumeUp, 0);
    } else if (code == b.mute && !repeated) {
        SendWindowMessage(window, WM_COMMAND, kCommandMute, 0);
    } else if (code == b.help && !repeated) {
        SendWindowMessage(window, WM_COMMAND, kCommandControls, 0);
    }
}

void KeyReleased(uintptr_t code) {
    SetMatchKey(code, false);
    if (!InTable(code)) {
        return;
    }
    g_keys.held[code] = 0;
    Steer(code);
}
