#include "common/media_path.h"

#include "platform/paths.h"

#include <cstring>
#include <string>
#include <vector>

#ifndef SKIMFLARE_MEDIA_FROM_EXECUTABLE
#define SKIMFLARE_MEDIA_FROM_EXECUTABLE "../share/games/skimflare/media"
#endif

namespace {

// Far beyond any path the system opens (4096 bytes on Linux); only a broken backend gets here.
constexpr std::size_t kLongestPathRead = std::size_t{1} << 20;

// The executable's folder: its path up to the last '/'; without one the path stays whole.
// The buffer grows until the path fits, so a deep install folder is never cut short.
std::string ExecutableFolder() {
    std::vector<char> buffer(1024);
    for (;;) {
        buffer[0] = '\0';
        ExecutablePath(buffer.data(), buffer.size());
        buffer.back() = '\0';
        if (std::strlen(buffer.data()) < buffer.size() - 1 || buffer.size() >= kLongestPathRead) {
            break;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
    std::string folder = buffer.data();
    const std::size_t lastSeparator = folder.rfind('/');
    if (lastSeparator != std::string::npos) {
        folder.erase(lastSeparator);
    }
    return folder;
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

} // namespace

const char* InstalledMediaRelativePath() {
    return SKIMFLARE_MEDIA_FROM_EXECUTABLE;
}

std::string MediaPath(const char* fileName) {
    return MediaPathForLayout(InstalledMediaRelativePath(), fileName);
}

std::string MediaPathForLayout(const char* installedRelative, const char* fileName) {
    const std::string folder = ExecutableFolder();
    std::string media = folder + "/media";
    if (!folder.empty() && !DirectoryExists(media.c_str())) {
        const std::string installed = JoinRelative(folder, installedRelative);
        if (!installed.empty() && DirectoryExists(installed.c_str())) {
            media = installed;
        }
    }
    return media + "/" + fileName;
}
