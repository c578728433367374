// The match: one simulation step per frame, the three match states and the score line.
#pragma once

#include "game/player_input.h"

#include <cstdint>

// What a frame of the match hands back to the frame around it.
struct MatchFrame {
    // The kick started a round from the wait. The kick is used up: a held button must be let
    // go and pressed again (the space bar's auto-repeat presses it again, a pad or joystick
    // gives it again next frame). And the frame clock starts again, so that the wait never
    // reaches the first frame's delta.
    bool roundStarted;
};

// The one simulation step of a frame, on g_game, with the player's input for that frame.
MatchFrame UpdateMatch(const PlayerInput& input);

// side 0 counts a goal for RED, 1 for BLUE, -1 only redraws the score line.
void ShowScore(int32_t side);
