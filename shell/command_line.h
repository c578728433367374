// The game's command-line options: help, version, the settings for this run (a window or full
// screen, the picture, the frame rate, the opponent), and recording, replaying or timing a
// recorded match.
#pragma once

#include "settings/settings.h"

#include <cstdio>
#include <string>

enum class CommandLineAction {
    Play,        // start the game
    ShowHelp,    // print the help and exit 0
    ShowVersion, // print the version and exit 0
    Refuse,      // print the usage hint on standard error and exit 2
};

// What a played game does with its match.
enum class MatchMode {
    Live,     // the player plays
    Record,   // --record FILE: the player plays, and the match is recorded into FILE
    Replay,   // --replay FILE: the recorded match is shown as it was played
    Timedemo, // --timedemo FILE: the recorded match is drawn as fast as it goes, and timed
};

enum class Refusal {
    None,
    UnknownOption, // badOption is not an option
    MissingFile,   // badOption needs a file name after it
    TwoMatches,    // badOption names a second recording option
    MissingValue,  // badOption needs a value after it
    BadValue,      // badValue is not a value badOption takes
    NotTimed,      // --frame-times without --timedemo
};

struct CommandLine {
    CommandLineAction action;
    const char* badOption; // the first argument not understood, for Refuse
    MatchMode mode;
    const char* recording; // the FILE of --record, --replay or --timedemo
    Refusal refusal;
    std::string badValue; // for BadValue
    Settings settings;    // the settings the line gives, in the keys of `given`
    SettingKeys given;
    const char* frameTimes; // the FILE of --frame-times: each drawn frame's time, for --timedemo
};

// Reads argv[1..argc-1]. Help and version win over everything after them; the first argument
// not understood refuses the whole line, as does a recording option without its file or a
// second one.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Puts the settings the command line chose over the file's, for this run.
void ApplyCommandLine(const CommandLine& line, Settings* settings);

// The texts printed for each action; the hint is one line.
void PrintHelp(std::FILE* out);
void PrintVersion(std::FILE* out);
void PrintUsageHint(std::FILE* out, const char* badOption);
void PrintUsageHint(std::FILE* out, const CommandLine& line);

// The version as --version prints it ("1.0.0"); the About box names it too.
const char* GameVersion();

// What main returns for a line that is not played: 0 for help and version, 2 for a refusal.
int CommandLineExitCode(const CommandLine& line);
