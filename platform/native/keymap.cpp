#include "platform/keymap.h"

#include "platform/messages.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    uint32_t virtualKey;
    char plain; // what the key types on a US layout, which is also its keycode there
    char shifted;
};

// SDL's lower-case letter keycodes collide with the numeric-pad virtual-key codes, so no
// keycode is ever taken as a virtual-key code: both scancodes and keycodes go through this
// table.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_A, 'A', 'a', 'A'},
    {SDL_SCANCODE_B, 'B', 'b', 'B'},
    {SDL_SCANCODE_C, 'C', 'c', 'C'},
    {SDL_SCANCODE_D, 'D', 'd', 'D'},
    {SDL_SCANCODE_E, 'E', 'e', 'E'},
    {SDL_SCANCODE_F, 'F', 'f', 'F'},
    {SDL_SCANCODE_G, 'G', 'g', 'G'},
    {SDL_SCANCODE_H, 'H', 'h', 'H'},
    {SDL_SCANCODE_I, 'I', 'i', 'I'},
    {SDL_SCANCODE_J, 'J', 'j', 'J'},
    {SDL_SCANCODE_K, 'K', 'k', 'K'},
    {SDL_SCANCODE_L, 'L', 'l', 'L'},
    {SDL_SCANCODE_M, 'M', 'm', 'M'},
    {SDL_SCANCODE_N, 'N', 'n', 'N'},
    {SDL_SCANCODE_O, 'O', 'o', 'O'},
    {SDL_SCANCODE_P, 'P', 'p', 'P'},
    {SDL_SCANCODE_Q, 'Q', 'q', 'Q'},
    {SDL_SCANCODE_R, 'R', 'r', 'R'},
    {SDL_SCANCODE_S, 'S', 's', 'S'},
    {SDL_SCANCODE_T, 'T', 't', 'T'},
    {SDL_SCANCODE_U, 'U', 'u', 'U'},
    {SDL_SCANCODE_V, 'V', 'v', 'V'},
    {SDL_SCANCODE_W, 'W', 'w', 'W'},
    {SDL_SCANCODE_X, 'X', 'x', 'X'},
    {SDL_SCANCODE_Y, 'Y', 'y', 'Y'},
    {SDL_SCANCODE_Z, 'Z', 'z', 'Z'},
    {SDL_SCANCODE_1, '1', '1', '!'},
    {SDL_SCANCODE_2, '2', '2', '@'},
    {SDL_SCANCODE_3, '3', '3', '#'},
    {SDL_SCANCODE_4, '4', '4', '$'},
    {SDL_SCANCODE_5, '5', '5', '%'},
    {SDL_SCANCODE_6, '6', '6', '^'},
    {SDL_SCANCODE_7, '7', '7', '&'},
    {SDL_SCANCODE_8, '8', '8', '*'},
    {SDL_SCANCODE_9, '9', '9', '('},
    {SDL_SCANCODE_0, '0', '0', ')'},
    {SDL_SCANCODE_SPACE, VK_SPACE, ' ', ' '},
    {SDL_SCANCODE_RETURN, VK_RETURN, '\r', '\r'},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0, 0},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, '\b', '\b'},
    {SDL_SCANCODE_TAB, VK_TAB, '\t', '\t'},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0, 0},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0, 0},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0, 0},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0, 0},
    {SDL_SCANCODE_LALT, VK_MENU, 0, 0},
    {SDL_SCANCODE_RALT, VK_MENU, 0, 0},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0, 0},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0, 0},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0, 0},
    {SDL_SCANCODE_UP, VK_UP, 0, 0},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0, 0},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0, 0},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0, 0},
    {SDL_SCANCODE_HOME, VK_HOME, 0, 0},
    {SDL_SCANCODE_END, VK_END, 0, 0},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0, 0},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0, 0},
    {SDL_SCANCODE_F1, VK_F1 + 0, 0, 0},
    {SDL_SCANCODE_F2, VK_F1 + 1, 0, 0},
    {SDL_SCANCODE_F3, VK_F1 + 2, 0, 0},
    {SDL_SCANCODE_F4, VK_F1 + 3, 0, 0},
    {SDL_SCANCODE_F5, VK_F1 + 4, 0, 0},
    {SDL_SCANCODE_F6, VK_F1 + 5, 0, 0},
    {SDL_SCANCODE_F7, VK_F1 + 6, 0, 0},
    {SDL_SCANCODE_F8, VK_F1 + 7, 0, 0},
    {SDL_SCANCODE_F9, VK_F1 + 8, 0, 0},
    {SDL_SCANCODE_F10, VK_F1 + 9, 0, 0},
    {SDL_SCANCODE_F11, VK_F1 + 10, 0, 0},
    {SDL_SCANCODE_F12, VK_F1 + 11, 0, 0},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, ';', ':'},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, '=', '+'},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, ',', '<'},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, '-', '_'},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, '.', '>'},
    {SDL_SCANCODE_SLASH, VK_OEM_2, '/', '?'},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, '`', '~'},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, '[', '{'},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, '\\', '|'},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, ']', '}'},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, '\'', '"'},
};

const KeyEntry* FindKey(int scancode) {
    for (const KeyEntry& entry : kKeys) {
        if (entry.scancode == scancode) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Letter and punctuation keys are named by their labels, which move with the layout; digits,
// Space, Escape, the arrows, the modifiers and the function keys are named by position.
bool FollowsLabel(const KeyEntry& entry) {
    const char c = entry.plain;
    return IsLetter(c) || (c > ' ' && c < 0x7F && !(c >= '0' && c <= '9'));
}

// The letter or punctuation key whose US label is the keycode; nullptr for any other keycode
// (a digit, a function key, a label outside ASCII such as a Cyrillic letter).
const KeyEntry* FindLabel(int keycode) {
    if (keycode <= ' ' || keycode >= 0x7F) {
        return nullptr;
    }
    for (const KeyEntry& entry : kKeys) {
        if (entry.plain == keycode && FollowsLabel(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

// What the key types at its position on a US layout.
uint32_t UsCharacter(const KeyEntry& entry, bool shifted) {
    return static_cast<unsigned char>(shifted ? entry.shifted : entry.plain);
}

} // namespace

uint32_t VirtualKeyFromKey(int scancode, int keycode) {
    const KeyEntry* entry = FindKey(scancode);
    if (entry == nullptr) {
        return 0;
    }
    if (FollowsLabel(*entry)) {
        // A label the table does not know (a layout's own letters) keeps the key's position.
        const KeyEntry* label = FindLabel(keycode);
        if (label != nullptr) {
            return label->virtualKey;
        }
    }
    return entry->virtualKey;
}

uint32_t CharacterFromKey(int scancode, int keycode, bool shifted) {
    const KeyEntry* entry = FindKey(scancode);
    if (entry == nullptr) {
        return 0;
    }
    // A key without a label (keycode 0) types what its position does on a US layout.
    if (!FollowsLabel(*entry) || keycode == 0 || entry->plain == keycode) {
        return UsCharacter(*entry, shifted);
    }
    if (IsLetter(static_cast<char>(keycode))) {
        return static_cast<uint32_t>(shifted ? keycode - 'a' + 'A' : keycode);
    }
    // What Shift gives on another layout is not known from the keycode alone.
    if (keycode > ' ' && keycode < 0x7F && !shifted) {
        return static_cast<uint32_t>(keycode);
    }
    return 0;
}

uint32_t VirtualKeyFromKeyName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    // By keycode first, so that a letter follows the layout's labels as the keys do.
    const SDL_Keycode keycode = SDL_GetKeyFromName(name);
    if (keycode != SDLK_UNKNOWN) {
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(keycode);
        if (scancode != SDL_SCANCODE_UNKNOWN) {
            return VirtualKeyFromKey(scancode, keycode);
        }
    }
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return 0;
    }
    return VirtualKeyFromKey(scancode, SDL_GetKeyFromScancode(scancode));
}

const char* KeyNameOfVirtualKey(uint32_t virtualKey) {
    if (virtualKey == 0) {
        return "";
    }
    for (const KeyEntry& entry : kKeys) {
        const SDL_Keycode keycode = SDL_GetKeyFromScancode(entry.scancode);
        if (VirtualKeyFromKey(entry.scancode, keycode) == virtualKey) {
            return keycode != SDLK_UNKNOWN ? SDL_GetKeyName(keycode)
                                           : SDL_GetScancodeName(entry.scancode);
        }
    }
    return "";
}

bool KeyNameKnown(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    return VirtualKeyFromKey(SDL_GetScancodeFromName(name), 0) != 0;
}
