/*
 * Turns the program's arguments into a CommandLine record and prints the help, the version and the
 * one-line hints. ParseCommandLine walks the arguments once, looking each up in the three option
 * tables below; a setting's value goes through Given, which stores it and marks its bit.
 * ApplyCommandLine later copies just the marked settings over another record. A refused line
 * carries the option and the reason, from which PrintUsageHint words its message and
 * CommandLineExitCode picks the exit code.
 */
#include "shell/command_line.h"

#include "settings/settings_text.h"

#include <cstring>

#ifndef SKIMFLARE_VERSION
// Used when the build has not already defined the macro.
#define SKIMFLARE_VERSION "0.0.0"
#endif

namespace {

struct MatchOption {
    const char* name;
    MatchMode mode;
};

// Each of these takes a file name, and a line may hold one of them at most. Live has no entry,
// which lets the parser use it to mean that none was given yet.
constexpr MatchOption kMatchOptions[] = {
    {"--record", MatchMode::Record},
    {"--replay", MatchMode::Replay},
    {"--timedemo", MatchMode::Timedemo},
};

// An option that sets a setting to a fixed value.
struct FlagOption {
    const char* name;
    SettingKey key;
    // Written as in the settings file, since it goes through the same ParseSettingValue as a typed
    // value.
    const char* value;
};

// Two options of a pair write the same key, so the later one on the line wins: "--window
// --full-screen" ends with Window at "no".
constexpr FlagOption kFlagOptions[] = {
    {"--window", SettingKey::Window, "yes"},
    {"--full-screen", SettingKey::Window, "no"},
    {"--sharp", SettingKey::Sharp, "yes"},
    {"--no-sharp", SettingKey::Sharp, "no"},
};

// An option that takes a setting's value, as "--frame-rate 60" or "--frame-rate=60", in the
// words of the settings file.
struct ValueOption {
    const char* name;
    SettingKey key;
};

constexpr ValueOption kValueOptions[] = {
    {"--window-size", SettingKey::WindowSize}, {"--full-screen-kind", SettingKey::FullScreenKind},
    {"--scaling", SettingKey::Scaling},        {"--frame-rate", SettingKey::FrameRate},
    {"--opponent", SettingKey::Opponent},
};

// Finds the option by its bare table name, so a refusal must carry that name and not the argument
// as typed: "--frame-rate=45" is in no entry. A name outside the table gives an empty string.
const char* ValueOptionExpected(const char* name) {
    for (const ValueOption& option : kValueOptions) {
        if (std::strcmp(option.name, name) == 0) {
            return SettingValuesExpected(option.key);
        }
    }
    return "";
}

// Works on a copy of the line, keeping what was parsed so far. The argument's pointer is stored,
// not its text, so it must outlive the result; argv's strings, the table names and literals do.
CommandLine Refused(CommandLine line, const char* argument, Refusal refusal) {
    line.action = CommandLineAction::Refuse;
    line.badOption = argument;
    line.refusal = refusal;
    return line;
}

// Sets the key's bit only after the value parsed, so a marked setting holds a value that was
// accepted. On failure the value's text is kept for the hint.
bool Given(CommandLine& line, SettingKey key, const std::string& value) {
    if (!ParseSettingValue(key, value, nullptr, &line.settings)) {
        line.badValue = value;
        return false;
    }
    line.given |= SettingBit(key);
    return true;
}

} // namespace

// The first argument that settles the outcome ends the walk: "--help --bogus" shows the help,
// while "--bogus --help" is refused. The file names in the result point into argv.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line{CommandLineAction::Play, nullptr, MatchMode::Live, nullptr, Refusal::None, {},
                     DefaultSettings(),       0,       nullptr};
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
        const FlagOption* flag = nullptr;
        for (const FlagOption& candidate : kFlagOptions) {
            if (std::strcmp(argument, candidate.name) == 0) {
                flag = &candidate;
            }
        }
        if (flag != nullptr) {
            // The value comes from the table and not from the player, so the result is not looked
            // at.
            Given(line, flag->key, flag->value);
            continue;
        }
        const ValueOption* valued = nullptr;
        const char* inlineValue = nullptr;
        for (const ValueOption& candidate : kValueOptions) {
            const std::size_t length = std::strlen(candidate.name);
            // The character after the name must end the argument or be '=', so "--window-sizes"
            // does not pass for "--window-size". Reading it stays within the string, as all the
            // characters before it matched.
            if (std::strncmp(argument, candidate.name, length) == 0 &&
                (argument[length] == '\0' || argument[length] == '=')) {
                valued = &candidate;
                // For "--frame-rate=60" the name is 12 characters long and the value starts at
                // index 13. "--frame-rate=" gives an empty value, not a null one, and so goes to
                // the parser instead of counting as missing.
                inlineValue = argument[length] == '=' ? argument + length + 1 : nullptr;
            }
        }
        if (valued != nullptr) {
            if (inlineValue == nullptr) {
                // A following argument that starts with '-' is taken for the next option:
                // "--frame-rate --sharp" lacks a value. The '=' form has no such test.
                if (i + 1 >= argc || argv[i + 1][0] == '-' || argv[i + 1][0] == '\0') {
                    // The table's name, not the argument, as ValueOptionExpected looks it up again
                    // for a bad value.
                    return Refused(line, valued->name, Refusal::MissingValue);
                }
                // Steps past the value, or the loop would read it as an option next.
                inlineValue = argv[++i];
            }
            if (!Given(line, valued->key, inlineValue)) {
                return Refused(line, valued->name, Refusal::BadValue);
            }
            continue;
        }
        // Whether a --timedemo goes with it is not known yet, as that may come later on the line;
        // the check waits until after the loop.
        if (std::strcmp(argument, "--frame-times") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-') {
                return Refused(line, argument, Refusal::MissingFile);
            }
            line.frameTimes = argv[++i];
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
        // Tested before the file name, so "--record a --replay" is refused for the second match
        // option and not for the missing file.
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
    // With all arguments read, the order of the two options does not matter. Help and version have
    // returned before this point.
    if (line.frameTimes != nullptr && line.mode != MatchMode::Timedemo) {
        return Refused(line, "--frame-times", Refusal::NotTimed);
    }
    return line;
}

// Settings the line did not give keep what the target holds. Copying the whole record would put
// defaults over them, since line.settings starts from DefaultSettings().
void ApplyCommandLine(const CommandLine& line, Settings* settings) {
    for (int i = 0; i < kSettingKeyCount; ++i) {
        // Relies on the SettingKey values running from 0 to kSettingKeyCount - 1 without gaps.
        const SettingKey key = static_cast<SettingKey>(i);
        if ((line.given & SettingBit(key)) != 0) {
            CopySetting(line.settings, settings, key);
        }
    }
}

// The defaults and the accepted values are spelled out in the text, not read from the settings
// code, so a change there has to be made here as well.
void PrintHelp(std::FILE* out) {
    std::fputs("Usage: skimflare [OPTION...] [--record FILE | --replay FILE |\n"
               "                 --timedemo FILE [--frame-times FILE]]\n"
               "A first-person hover-craft ball game: push the ball into the red goal.\n"
               "\n"
               "Settings (each also a line of the settings file, see below):\n"
               "  --window         play in a window on the desktop instead of full screen\n"
               "  --full-screen    play full screen (the default)\n"
               "  --window-size WxH  the window's size (auto: 640 x 480 or the largest whole\n"
               "                   multiple of it the desktop holds, the default)\n"
               "  --full-screen-kind KIND  mode: switch the display to 640 x 480 (the\n"
               "                   default); desktop: keep the display's mode, the picture\n"
               "                   scaled into it between bars\n"
               "  --sharp          draw the scene at the screen's own resolution, not 640 x 480\n"
               "                   scaled up (costs a fast graphics card nothing, a slow one\n"
               "                   much); --no-sharp: the default\n"
               "  --scaling HOW    smooth: the picture filtered to the largest size that fits\n"
               "                   (the default); pixel: whole multiples only, bars around\n"
               "  --frame-rate R   30 (the default), 60, or display: one frame a refresh of\n"
               "                   the display, with vsync where the driver offers it\n"
               "  --opponent LEVEL easy, normal (the default) or hard\n"
               "An option counts for this run only; what is changed in the game (Alt+Enter,\n"
               "the window's size) is kept in $XDG_CONFIG_HOME/skimflare/settings.conf\n"
               "(~/.config/skimflare/settings.conf), one 'key = value' a line.\n"
               "\n"
               "Recorded matches:\n"
               "  --record FILE    play, and record the match into FILE as it goes\n"
               "  --replay FILE    show a recorded match as it was played (P pauses, Q or\n"
               "                   Escape quits); prints its frames, score and state at the end\n"
               "  --timedemo FILE  draw a recorded match as fast as it goes, without sound, and\n"
               "                   print the frames drawn, their seconds, frames per second,\n"
               "                   frame times (median, 99th percentile, longest), the CPU\n"
               "                   time of a frame, the renderer, the drawable and the build\n"
               "  --frame-times FILE  with --timedemo: write every drawn frame's time to FILE\n"
               "  --help, -h       show this help and exit\n"
               "  --version        show the version and exit\n"
               "\n"
               "Controls: the mouse or the arrow keys steer (up drives forward), space or the\n"
               "left button starts play and kicks, P pauses, M mutes, - and = turn the volume\n"
               "down and up, F1 shows the controls, Q or Escape quits at once, Alt+Enter\n"
               "switches between full screen and a window, Alt+/ shows the About box. The\n"
               "keys but Q and Escape can be bound in the settings file (key-turn-left =\n"
               "A, ...), which also holds the volume, music, effects and announcer levels.\n"
               "A game pad steers with its left stick, A, B, X and Y are space and Start is P;\n"
               "it takes over when plugged in. A joystick that is no pad, plugged in at start,\n"
               "steers with its stick and any button is space. Without the keyboard focus the\n"
               "match stands still; in a window the pointer stays inside it while a round is\n"
               "in play.\n"
               "See skimflare(6) for the settings file, the media folder, pad mappings, the\n"
               "sound and video drivers and the exit codes of a playback.\n",
               out);
}

void PrintVersion(std::FILE* out) {
    std::fprintf(out, "skimflare %s\n", GameVersion());
}

// PrintVersion reads the version through this too, so both show the same string. It is a literal
// and lives as long as the program.
const char* GameVersion() {
    return SKIMFLARE_VERSION;
}

void PrintUsageHint(std::FILE* out, const char* badOption) {
    std::fprintf(out, "skimflare: unknown option '%s'; try 'skimflare --help'\n", badOption);
}

// Each refusal has its own wording. The switch has no default, so a new Refusal needs a case here
// or nothing is printed for it.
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
    case Refusal::MissingValue:
        std::fprintf(out, "skimflare: option '%s' needs a value; try 'skimflare --help'\n",
                     line.badOption);
        return;
    case Refusal::BadValue:
        // "--frame-rate=45" prints "--frame-rate '45' is not 30, 60 or display", the last part
        // coming from the settings code.
        std::fprintf(out, "skimflare: %s '%s' is not %s; try 'skimflare --help'\n", line.badOption,
                     line.badValue.c_str(), ValueOptionExpected(line.badOption));
        return;
    case Refusal::NotTimed:
        std::fprintf(out,
                     "skimflare: '--frame-times' goes with --timedemo; try 'skimflare --help'\n");
        return;
    case Refusal::None:
    case Refusal::UnknownOption:
        // A line that was not refused has a null badOption, which must not reach a %s.
        PrintUsageHint(out, line.badOption != nullptr ? line.badOption : "");
        return;
    }
}

int CommandLineExitCode(const CommandLine& line) {
    return line.action == CommandLineAction::Refuse ? 2 : 0;
}
