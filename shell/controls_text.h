// The text of the controls box that F1 shows: every control of the game, the keys named as
// they are bound now.
#pragma once

#include "input/key_bindings.h"

#include <string>

// One control a line, each within the box's width.
std::string ControlsText(const KeyBindings& keys);
