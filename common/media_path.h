// Full path of a file in the media folder that sits beside the executable.
#pragma once

#include <cstddef>

constexpr std::size_t kMaxPath = 260;

// Writes "<folder of the executable>/media/<fileName>" into out (kMaxPath characters).
// Without a readable executable path the folder part is empty and the result starts with
// "/media/". A result that would not fit is cut at kMaxPath - 1 characters.
void MediaPath(char* out, const char* fileName);
