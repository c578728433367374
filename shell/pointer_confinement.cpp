#include "shell/pointer_confinement.h"

#include "game/game.h"
#include "platform/window.h"
#include "shell/game_window.h"

bool PointerConfinementWanted(const Game& game, bool windowed) {
    return windowed && game.running && game.matchState == kMatchPlaying && !game.paused &&
           !game.focusFrozen;
}

void UpdatePointerConfinement() {
    const WindowState& state = g_windowState;
    // Once the display is restored on the way out the window is no longer played in.
    const bool windowed = !state.fullScreen && state.glContext;
    WindowConfinePointer(state.mainWindow, PointerConfinementWanted(g_game, windowed));
}
