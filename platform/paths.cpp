#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadProcSelfExe(char* out, std::size_t size) {
    if (size == 0) {
        return false;
    }
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n < 0) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

ExecutablePathSource g_pathSource = nullptr;

} // namespace

bool ExecutablePath(char* out, std::size_t size) {
    if (g_pathSource != nullptr) {
        return g_pathSource(out, size);
    }
    return ReadProcSelfExe(out, size);
}

ExecutablePathSource SetExecutablePathSource(ExecutablePathSource source) {
    ExecutablePathSource previous = g_pathSource;
    g_pathSource = source;
    return previous;
}

bool DirectoryExists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
