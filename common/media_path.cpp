#include "common/media_path.h"

#include "platform/paths.h"

#include <cstdio>
#include <cstring>

void MediaPath(char* out, const char* fileName) {
    char folder[kMaxPath] = "";
    ExecutablePath(folder, kMaxPath);
    folder[kMaxPath - 1] = '\0';
    char* lastSeparator = std::strrchr(folder, '/');
    if (lastSeparator != nullptr) {
        *lastSeparator = '\0';
    }
    std::snprintf(out, kMaxPath, "%s/media/%s", folder, fileName);
}
