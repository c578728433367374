#include "game/game.h"
#include "platform/child_processes.h"
#include "platform/display_connection.h"
#include "platform/platform_shutdown.h"
#include "platform/quit_signals.h"
#include "platform/standard_streams.h"
#include "shell/command_line.h"
#include "shell/game_window.h"
#include "shell/match_modes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What was printed must have reached standard output (a full disk, a closed pipe): a failed
// write is the command's failure, as for any command-line program.
int AfterPrinting(int exitCode) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "skimflare: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // Before any file, connection or thread exists.
    ReopenClosedStandardStreams();
    WatchChildProcesses();
    StartQuitSignalWatch();
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLineAction::ShowHelp:
        PrintHelp(stdout);
        return AfterPrinting(CommandLineExitCode(line));
    case CommandLineAction::ShowVersion:
        PrintVersion(stdout);
        return AfterPrinting(CommandLineExitCode(line));
    case CommandLineAction::Refuse:
        PrintUsageHint(stderr, line);
        return CommandLineExitCode(line);
    case CommandLineAction::Play:
        break;
    }
    // Full screen is the game's own way; a window is the player's choice on the command line.
    g_windowState.fullScreen = !line.windowed;
    g_windowState.sharp = line.sharp;
    const int exitCode = PlayMatch(line);
    // The release order of the game's destructor, run before static destruction begins so
    // that no module it calls into has been torn down yet.
    ShutdownGame(g_game);
    // Last, with nothing of the game's left on the window, the display or the audio device.
    PlatformShutdown();
    // The game ended because its display went away, which it said when it found out.
    return DisplayConnectionLost() ? 1 : exitCode;
}
