// Runs the game the way the command line asks: played, recorded, replayed or timed.
#pragma once

#include "shell/command_line.h"

// Returns the process exit code.
int PlayMatch(const CommandLine& line);
