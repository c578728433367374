#include "common/media_path.h"

#include "platform/paths.h"

#include <cstring>
#include <string>

#ifndef SKIMFLARE_MEDIA_FROM_EXECUTABLE
#define SKIMFLARE_MEDIA_FROM_EXECUTABLE "../share/games/skimflare/media"
#endif

namespace {

// Cuts text at its last '/', which becomes the terminator; without one the text stays whole.
void CutAtLastSeparator(char* text) {
    char* lastSeparator = std::strrchr(text, '/');
    if (lastSeparator != nullptr) {
        *lastSeparator = '\0';
    }
}

// Joins folder and a relative path, taking each leading "../" off the folder's end: the
// executable's path is already free of links, so the error box can show a plain path.
// Empty when the relative path climbs above the folder's first component.
std::string JoinRelative(std::string folder, const char* relative) {
    while (std::strncmp(relative, "../", 3) == 0) {
        const std::size_t lastSeparator = folder.rfind('/');
        if (folder.empty() || lastSeparator == std::string::npos) {
            return "";
        }
        folder.erase(lastSeparator);
        relative += 3;
    }
    return folder + "/" + relative;
}

// Copies text into out (kMaxPath characters), cut to fit.
void CopyCut(char* out, const std::string& text) {
    const std::size_t length = text.size() < kMaxPath - 1 ? text.size() : kMaxPath - 1;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

} // namespace

const char* InstalledMediaRelativePath() {
    return SKIMFLARE_MEDIA_FROM_EXECUTABLE;
}

void MediaPath(char* out, const char* fileName) {
    MediaPathForLayout(out, InstalledMediaRelativePath(), fileName);
}

void MediaPathForLayout(char* out, const char* installedRelative, const char* fileName) {
    char folder[kMaxPath] = "";
    ExecutablePath(folder, kMaxPath);
    folder[kMaxPath - 1] = '\0';
    CutAtLastSeparator(folder);

    std::string media = std::string(folder) + "/media";
    if (folder[0] != '\0' && !DirectoryExists(media.c_str())) {
        const std::string installed = JoinRelative(folder, installedRelative);
        if (!installed.empty() && DirectoryExists(installed.c_str())) {
            media = installed;
        }
    }
    CopyCut(out, media + "/" + fileName);
}
