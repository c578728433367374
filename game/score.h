// The score line: counting a goal and redrawing "RED: n   BLUE: m" on the HUD strip.
#pragma once

#include <cstdint>

struct Game;

// side 0 counts a goal for RED, 1 for BLUE; -1 (or any other value) only redraws the line.
void ShowScore(Game& game, int32_t side);
