// The explicit table from the keyboard's physical keys to the game's virtual-key codes.
#pragma once

#include <cstdint>

// Virtual-key code of an SDL scancode, 0 when the key has none in the table.
uint32_t VirtualKeyFromScancode(int scancode);

// The character the key types (shifted or not), 0 for keys that type none.
uint32_t CharacterFromScancode(int scancode, bool shifted);
