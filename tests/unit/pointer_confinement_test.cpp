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
        MatchState matchState;
        bool paused;
        bool focusFrozen;
        bool running;
        bool confined;
    };
    const Case cases[] = {
        {"playing in a window", true, kMatchPlaying, false, false, true, true},
        {"playing in full screen", false, kMatchPlaying, false, false, true, false},
        {"waiting for space", true, kMatchWaiting, false, false, true, false},
        {"gliding back after a goal", true, kMatchReturning, false, false, true, false},
        {"paused", true, kMatchPlaying, true, false, true, false},
        {"without the focus", true, kMatchPlaying, false, true, true, false},
        {"paused and without the focus", true, kMatchPlaying, true, true, true, false},
        {"not running (starting up or shut down)", true, kMatchPlaying, false, false, false, false},
    };
    Game& game = g_game;
    for (const Case& c : cases) {
        game.matchState = c.matchState;
        game.paused = c.paused;
        game.focusFrozen = c.focusFrozen;
        game.running = c.running;
        EXPECT_EQ(PointerConfinementWanted(game, c.windowed), c.confined) << c.what;
    }
    game.matchState = kMatchReturning;
    game.paused = false;
    game.focusFrozen = false;
    game.running = false;
}

} // namespace
