#include "game/game.h"
#include "shell/win_main.h"

int main() {
    const int exitCode = WinMain();
    // The release order of the game's destructor, run before static destruction begins so
    // that no module it calls into has been torn down yet.
    ShutdownGame(g_game);
    return exitCode;
}
