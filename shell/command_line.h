// The game's few command-line options: help, version, playing in a window and the sharp picture.
#pragma once

#include <cstdio>

enum class CommandLineAction {
    Play,        // start the game
    ShowHelp,    // print the help and exit 0
    ShowVersion, // print the version and exit 0
    Refuse,      // print the usage hint on standard error and exit 2
};

struct CommandLine {
    CommandLineAction action;
    bool windowed;         // --window: a desktop window, no display mode switch
    bool sharp;            // --sharp: the scene drawn at the screen's resolution
    const char* badOption; // the first argument not understood, for Refuse
};

// Reads argv[1..argc-1]. Help and version win over everything after them; the first argument
// not understood refuses the whole line.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts printed for each action; the hint is one line.
void PrintHelp(std::FILE* out);
void PrintVersion(std::FILE* out);
void PrintUsageHint(std::FILE* out, const char* badOption);

// The version as --version prints it ("1.0.0"); the About box names it too.
const char* GameVersion();

// What main returns for a line that is not played: 0 for help and version, 2 for a refusal.
int CommandLineExitCode(const CommandLine& line);
