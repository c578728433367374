// When the pointer is kept inside the window: only in a window, only while a round is in play,
// and never while paused, without the focus or before the game runs.
#include "game/game.h"
#include "shell/pointer_confinement.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerConfinementTest, OnlyARoundInPlayInAWindowWithTheFocusHoldsThePointer) {
    struct Case {
        const char* what;
        bool windowed;
        int32_t matchState;
        bool paused;
        bool focusFrozen;
        bool running;
        bool confined;
    };
    const Case cases[] = {
        {"playing in a window", true, Playing, false, false, true, true},
        {"playing in full screen", false, Playing, false, false, true, false},
        {"waiting for space", true, Waiting, false, false, true, false},
        {"gliding back after a goal", true, Returning, false, false, true, false},
        {"paused", true, Playing, true, false, true, false},
        {"without the focus", true, Playing, false, true, true, false},
        {"paused and without the focus", true, Playing, true, true, true, false},
        {"not running (starting up or shut down)", true, Playing, false, false, false, false},
    };
    Game& game = g_game;
    for (const Case& c : cases) {
        game.matchState = c.matchState;
        game.paused = c.paused;
        game.focusFrozen = c.focusFrozen;
        game.running = c.running;
        EXPECT_EQ(PointerConfinementWanted(game, c.windowed), c.confined) << c.what;
    }
    game.matchState = Returning;
    game.paused = false;
    game.focusFrozen = false;
    game.running = false;
}

} // namespace
