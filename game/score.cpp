/*
 * Counts goals and rewrites the HUD score line.
 */
#include "game/score.h"

#include "game/game.h"
#include "hud/hud.h"

#include <cstdio>

void ShowScore(Game& game, int32_t side) {
    // The side indexes the two-entry score array, so -1 must skip the increment.
    if (side == 0 || side == 1) {
        game.score[side] += 1;
    }
    char line[64];
    std::snprintf(line, sizeof line, "RED: %i   BLUE: %i", static_cast<int>(game.score[0]),
                  static_cast<int>(game.score[1]));
    HudClear(game.hud);
    HudDrawText(game.hud, line);
}
