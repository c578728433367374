#include "game/game.h"
#include "platform/platform_shutdown.h"
#include "shell/win_main.h"

int main() {
    const int exitCode = WinMain();
    // The release order of the game's destructor, run before static destruction begins so
    // that no module it calls into has been torn down yet.
    ShutdownGame(g_game);
    // Last, with nothing of the game's left on the window, the display or the audio device.
    PlatformShutdown();
    return exitCode;
}
