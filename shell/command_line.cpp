#include "shell/command_line.h"

#include <cstring>

#ifndef SKIMFLARE_VERSION
#define SKIMFLARE_VERSION "0.0.0"
#endif

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line{CommandLineAction::Play, false, false, nullptr};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            line.action = CommandLineAction::ShowHelp;
            return line;
        }
        if (std::strcmp(argument, "--version") == 0) {
            line.action = CommandLineAction::ShowVersion;
            return line;
        }
        if (std::strcmp(argument, "--window") == 0) {
            line.windowed = true;
            continue;
        }
        if (std::strcmp(argument, "--sharp") == 0) {
            line.sharp = true;
            continue;
        }
        line.action = CommandLineAction::Refuse;
        line.badOption = argument;
        return line;
    }
    return line;
}

void PrintHelp(std::FILE* out) {
    std::fputs("Usage: skimflare [--window] [--sharp]\n"
               "A first-person hover-craft ball game: push the ball into the red goal.\n"
               "\n"
               "Options:\n"
               "  --window    play in a window on the desktop instead of switching the display\n"
               "  --sharp     draw the scene at the screen's own resolution, not 640 x 480\n"
               "              scaled up (costs a fast graphics card nothing, a slow one much)\n"
               "  --help, -h  show this help and exit\n"
               "  --version   show the version and exit\n"
               "\n"
               "Controls: the mouse steers (up drives forward), space or the left button starts\n"
               "play and kicks, P pauses, Q or Escape quits, Alt+Enter switches between full\n"
               "screen and a window, Alt+/ shows the About box.\n"
               "A game pad steers with its left stick, A, B, X and Y are space and Start is P;\n"
               "it takes over when plugged in. A joystick that is no pad, plugged in at start,\n"
               "steers with its stick and any button is space. Without the keyboard focus the\n"
               "match stands still; in a window the pointer stays inside it while a round is\n"
               "in play.\n"
               "See skimflare(6) for the media folder, pad mappings and the sound and video\n"
               "drivers.\n",
               out);
}

void PrintVersion(std::FILE* out) {
    std::fprintf(out, "skimflare %s\n", GameVersion());
}

const char* GameVersion() {
    return SKIMFLARE_VERSION;
}

void PrintUsageHint(std::FILE* out, const char* badOption) {
    std::fprintf(out, "skimflare: unknown option '%s'; try 'skimflare --help'\n", badOption);
}

int CommandLineExitCode(const CommandLine& line) {
    return line.action == CommandLineAction::Refuse ? 2 : 0;
}
