// The window procedure: keys, pointer and buttons into the player's input, the focus
// freezing and thawing the match, Q and Escape ending the game, and the destroy and command
// handling.
#pragma once

#include <cstdint>

struct WindowHandle;

intptr_t WndProc(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
