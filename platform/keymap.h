// The explicit table from the keyboard's keys to the game's virtual-key codes: letter and
// punctuation keys by their label on the layout in use (SDL's keycode), every other key by its
// physical position (SDL's scancode).
#pragma once

#include <cstdint>

// Virtual-key code of a key: a letter or punctuation key whose keycode is an ASCII letter or
// punctuation mark takes that label's code; every other key takes its scancode's. 0 when the
// key has none in the table.
uint32_t VirtualKeyFromKey(int scancode, int keycode);

// The character a key types when the platform does not say (no text came with the key): from
// its label, or from the table when the label is the US one or the keycode is 0 (none). 0 when
// it is not known.
uint32_t CharacterFromKey(int scancode, int keycode, bool shifted);

// The virtual-key code of the key SDL gives that name ("Left", "W", "Right Shift"; any case),
// on the layout in use: a letter names the key that carries it. 0 for a name SDL does not
// know or a key without a code in the table. Needs the window to exist (SDL's key map).
uint32_t VirtualKeyFromKeyName(const char* name);

// SDL's name of the key that has the virtual-key code on the layout in use ("Left", "W");
// the empty text when no key has it.
const char* KeyNameOfVirtualKey(uint32_t virtualKey);

// Whether a name is one of SDL's names of a key that has a code in the table ("Left", "W",
// "F1"); needs nothing of SDL started, so it can check the settings file before the window.
bool KeyNameKnown(const char* name);
