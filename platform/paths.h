// The running executable's own path, and whether a folder exists.
#pragma once

#include <cstddef>

// Writes the executable's full path into out (size characters, always terminated) and returns
// true; on failure writes the empty string and returns false.
bool ExecutablePath(char* out, std::size_t size);

// True when path names an existing directory (symbolic links followed).
bool DirectoryExists(const char* path);
