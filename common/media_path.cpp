#include "common/media_path.h"

#include "platform/paths.h"

#include <cstdio>
#include <cstring>

#ifndef SKIMFLARE_MEDIA_FROM_EXECUTABLE
#define SKIMFLARE_MEDIA_FROM_EXECUTABLE "../share/games/skimflare/media"
#endif

namespace {

const char* g_installedRelative = nullptr;

// Cuts text at its last '/', which becomes the terminator; without one the text stays whole.
// Returns whether a separator was found.
bool CutAtLastSeparator(char* text) {
    char* lastSeparator = std::strrchr(text, '/');
    if (lastSeparator == nullptr) {
        return false;
    }
    *lastSeparator = '\0';
    return true;
}

// Joins folder and a relative path, taking each leading "../" off the folder's end: the
// executable's path is already free of links, so the error box can show a plain path.
// False when the relative path climbs above the folder's first component or does not fit.
bool JoinRelative(const char* folder, const char* relative, char* out) {
    char base[kMaxPath];
    if (std::snprintf(base, sizeof base, "%s", folder) >= static_cast<int>(sizeof base)) {
        return false;
    }
    while (std::strncmp(relative, "../", 3) == 0) {
        if (base[0] == '\0' || !CutAtLastSeparator(base)) {
            return false;
        }
        relative += 3;
    }
    return std::snprintf(out, kMaxPath, "%s/%s", base, relative) < static_cast<int>(kMaxPath);
}

} // namespace

const char* InstalledMediaRelativePath() {
    return g_installedRelative != nullptr ? g_installedRelative : SKIMFLARE_MEDIA_FROM_EXECUTABLE;
}

const char* SetInstalledMediaRelativePath(const char* relative) {
    const char* previous = g_installedRelative;
    g_installedRelative = relative;
    return previous;
}

void MediaPath(char* out, const char* fileName) {
    char folder[kMaxPath] = "";
    ExecutablePath(folder, kMaxPath);
    folder[kMaxPath - 1] = '\0';
    CutAtLastSeparator(folder);

    char beside[kMaxPath + sizeof "/media"];
    std::snprintf(beside, sizeof beside, "%s/media", folder);
    char installed[kMaxPath];
    const char* media = beside;
    if (folder[0] != '\0' && !DirectoryExists(beside) &&
        JoinRelative(folder, InstalledMediaRelativePath(), installed) &&
        DirectoryExists(installed)) {
        media = installed;
    }
    std::snprintf(out, kMaxPath, "%s/%s", media, fileName);
}
