// Full path of a file in the game's media folder: the one beside the executable (a build
// folder), otherwise the installed data folder found relative to the executable.
#pragma once

#include <cstddef>
#include <string>

// The longest name a model's words and the texture cache's entries hold, with the terminator.
// The paths built from them have no limit of their own: a path the system refuses is refused
// with its reason where it is opened.
constexpr std::size_t kMaxPath = 260;

// "<media folder>/<fileName>". The media folder is
// "<folder of the executable>/media" when that exists; otherwise the installed one, reached
// from the executable's folder by the relative path the build was configured with (in the
// Debian layout "../share/games/skimflare/media" from ".../games"), when that exists; when
// neither exists, the one beside the executable, so an error names that path. Without a
// readable executable path the folder part is empty and the result starts with "/media/".
std::string MediaPath(const char* fileName);

// The installed media folder relative to the executable's folder, as this build was
// configured; "../share/games/skimflare/media" unless the install layout was changed.
const char* InstalledMediaRelativePath();

// MediaPath with installedRelative in place of the configured relative path: the same rule
// for another install layout.
std::string MediaPathForLayout(const char* installedRelative, const char* fileName);
