#include "shell/key_actions.h"

#include "game/game.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/resources.h"

#include <cstring>

namespace {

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

// Codes of 255 and above lie outside the 255-entry table (and would reach the pause flag
// behind it), so they never touch it. The space and P entries are what the match reads as
// kick and pause: they follow the keys bound to those, and Space and P bound elsewhere leave
// them alone.
void SetMatchKey(uintptr_t code, uint8_t value) {
    const KeyBindings& b = g_keys.bindings;
    if (!InTable(code)) {
        return;
    }
    const bool reserved =
        (code == VK_SPACE && b.kick != VK_SPACE) || (code == VK_P && b.pause != VK_P);
    if (!reserved) {
        g_game.keys[code] = value;
    }
    if (code == b.kick) {
        g_game.keys[VK_SPACE] = value;
    }
    if (code == b.pause) {
        g_game.keys[VK_P] = value;
    }
}

// The keys write the axis they move only when one of its keys changes, as the mouse writes
// both only when it moves: the last of the two to move steers.
void Steer(uintptr_t code) {
    const KeyBindings& b = g_keys.bindings;
    if (code == b.turnLeft || code == b.turnRight) {
        g_game.steer = SteerFromKeys(b, g_keys.held, kKeyCount);
    }
    if (code == b.forward || code == b.back) {
        g_game.throttle = ThrottleFromKeys(b, g_keys.held, kKeyCount);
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
    SetMatchKey(code, 1);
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
    SetMatchKey(code, 0);
    if (!InTable(code)) {
        return;
    }
    g_keys.held[code] = 0;
    Steer(code);
}
