// What the keyboard's keys do in the game, by the bindings in force: the match's key table
// (space and P entries from the keys bound to kick and pause), steering and driving from the
// bound keys, and the volume and controls keys. Q and Escape quit whatever is bound.
#pragma once

#include "input/key_bindings.h"

#include <cstdint>

struct WindowHandle;

const KeyBindings& KeyBindingsInForce();

// Puts bindings in force (at start, from the settings). Keys held meanwhile count as let go.
void SetKeyBindings(const KeyBindings& bindings);

// WM_KEYDOWN and WM_KEYUP of the window procedure; repeated marks a key-down of the key's
// auto-repeat.
void KeyPressed(WindowHandle* window, uintptr_t code, bool repeated);
void KeyReleased(uintptr_t code);
