// The match: one simulation step per frame, the three match states and the score line.
#pragma once

#include <cstdint>

// The one simulation step of a frame, on g_game.
void UpdateMatch();

// side 0 counts a goal for RED, 1 for BLUE, -1 only redraws the score line.
void ShowScore(int32_t side);
