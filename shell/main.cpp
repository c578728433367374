#include "game/game.h"
#include "platform/child_processes.h"
#include "platform/display_connection.h"
#include "platform/keymap.h"
#include "platform/platform_shutdown.h"
#include "platform/quit_signals.h"
#include "platform/standard_streams.h"
#include "settings/settings_file.h"
#include "shell/command_line.h"
#include "shell/game_window.h"
#include "shell/match_modes.h"
#include "shell/player_settings.h"
#include "shell/settings_in_game.h"
#include "shell/strip_overlay.h"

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
    // The file's settings, with the command line's over them for this run only.
    PlayerSettings& settings = g_playerSettings;
    settings.path = SettingsFilePath();
    settings.fromFile = LoadSettings(settings.path, KeyNameKnown, stderr);
    settings.inForce = settings.fromFile;
    ApplyCommandLine(line, &settings.inForce);
    // Full screen is the game's own way; a window is the player's choice.
    g_windowState.fullScreen = !settings.inForce.windowed;
    g_windowState.sharp = settings.inForce.sharp;
    g_windowState.keepDesktopMode = settings.inForce.fullScreenKind == FullScreenKind::Desktop;
    g_windowState.wholeMultiples = settings.inForce.scaling == Scaling::Pixel;
    g_windowState.windowWidth = settings.inForce.windowWidth;
    g_windowState.windowHeight = settings.inForce.windowHeight;
    // A playback plays at the frame rate and against the opponent of its recording.
    if (line.mode == MatchMode::Live || line.mode == MatchMode::Record) {
        g_windowState.frameRate = settings.inForce.frameRate;
        g_game.opponentStrength = settings.inForce.opponent;
    }
    // Before the first sound: the device starts at the player's levels.
    StartVolumeFromSettings();
    const int exitCode = PlayMatch(line);
    // The release order of the game's destructor, run before static destruction begins so
    // that no module it calls into has been torn down yet.
    ShutdownGame(g_game);
    ReleaseStripOverlay();
    // Last, with nothing of the game's left on the window, the display or the audio device.
    PlatformShutdown();
    // The game ended because its display went away, which it said when it found out.
    return DisplayConnectionLost() ? 1 : exitCode;
}
