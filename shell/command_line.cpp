#include "shell/command_line.h"

#include <cstring>

#ifndef SKIMFLARE_VERSION
#define SKIMFLARE_VERSION "0.0.0"
#endif

namespace {

struct MatchOption {
    const char* name;
    MatchMode mode;
};

constexpr MatchOption kMatchOptions[] = {
    {"--record", MatchMode::Record},
    {"--replay", MatchMode::Replay},
    {"--timedemo", MatchMode::Timedemo},
};

CommandLine Refused(CommandLine line, const char* argument, Refusal refusal) {
    line.action = CommandLineAction::Refuse;
    line.badOption = argument;
    line.refusal = refusal;
    return line;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line{CommandLineAction::Play, false,   false,        nullptr,
                     MatchMode::Live,         nullptr, Refusal::None};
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
        const MatchOption* option = nullptr;
        for (const MatchOption& candidate : kMatchOptions) {
            if (std::strcmp(argument, candidate.name) == 0) {
                option = &candidate;
            }
        }
        if (option == nullptr) {
            return Refused(line, argument, Refusal::UnknownOption);
        }
        if (line.mode != MatchMode::Live) {
            return Refused(line, argument, Refusal::TwoMatches);
        }
        // A file named like an option is far more likely a forgotten file name ("./-x" still
        // names one).
        if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-') {
            return Refused(line, argument, Refusal::MissingFile);
        }
        line.mode = option->mode;
        line.recording = argv[++i];
    }
    return line;
}

void ApplyCommandLine(const CommandLine& line, Settings* settings) {
    if (line.windowed) {
        settings->windowed = true;
    }
    if (line.sharp) {
        settings->sharp = true;
    }
}

void PrintHelp(std::FILE* out) {
    std::fputs("Usage: skimflare [--window] [--sharp] [--record FILE | --replay FILE |\n"
               "                 --timedemo FILE]\n"
               "A first-person hover-craft ball game: push the ball into the red goal.\n"
               "\n"
               "Options:\n"
               "  --window         play in a window on the desktop instead of switching the\n"
               "                   display\n"
               "  --sharp          draw the scene at the screen's own resolution, not 640 x 480\n"
               "                   scaled up (costs a fast graphics card nothing, a slow one\n"
               "                   much)\n"
               "  --record FILE    play, and record the match into FILE as it goes\n"
               "  --replay FILE    show a recorded match as it was played (P pauses, Q or\n"
               "                   Escape quits); prints its frames, score and state at the end\n"
               "  --timedemo FILE  draw a recorded match as fast as it goes, without sound, and\n"
               "                   print frames, seconds, frames per second and the CPU time\n"
               "                   of a frame\n"
               "  --help, -h       show this help and exit\n"
               "  --version        show the version and exit\n"
               "\n"
               "Controls: the mouse steers (up drives forward), space or the left button starts\n"
               "play and kicks, P pauses, Q or Escape quits, Alt+Enter switches between full\n"
               "screen and a window, Alt+/ shows the About box.\n"
               "A game pad steers with its left stick, A, B, X and Y are space and Start is P;\n"
               "it takes over when plugged in. A joystick that is no pad, plugged in at start,\n"
               "steers with its stick and any button is space. Without the keyboard focus the\n"
               "match stands still; in a window the pointer stays inside it while a round is\n"
               "in play.\n"
               "See skimflare(6) for the media folder, pad mappings, the sound and video\n"
               "drivers and the exit codes of a playback.\n",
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

void PrintUsageHint(std::FILE* out, const CommandLine& line) {
    switch (line.refusal) {
    case Refusal::MissingFile:
        std::fprintf(out, "skimflare: option '%s' needs a file name; try 'skimflare --help'\n",
                     line.badOption);
        return;
    case Refusal::TwoMatches:
        std::fprintf(out,
                     "skimflare: '%s' comes after another of --record, --replay and --timedemo; "
                     "give one; try 'skimflare --help'\n",
                     line.badOption);
        return;
    case Refusal::None:
    case Refusal::UnknownOption:
        PrintUsageHint(out, line.badOption != nullptr ? line.badOption : "");
        return;
    }
}

int CommandLineExitCode(const CommandLine& line) {
    return line.action == CommandLineAction::Refuse ? 2 : 0;
}
