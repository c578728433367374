/*
 * Answers both path questions from the operating system, looking up the executable through a
 * replaceable backend.
 */
#include "platform/paths.h"

#include "platform/paths_backend.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadProcSelfExe(char* out, std::size_t size) {
    // Without room for a terminator, size - 1 would wrap to a huge length.
    if (size == 0) {
        return false;
    }
    // readlink adds no terminator: with size 16 it may fill 15 characters, leaving out[15] for the
    // zero.
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n < 0) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

const ExecutablePathBackend kProcSelfExe{ReadProcSelfExe};
const ExecutablePathBackend* g_backend = nullptr;

} // namespace

bool ExecutablePath(char* out, std::size_t size) {
    return (g_backend != nullptr ? *g_backend : kProcSelfExe).executablePath(out, size);
}

const ExecutablePathBackend* SetExecutablePathBackend(const ExecutablePathBackend* backend) {
    const ExecutablePathBackend* previous = g_backend;
    g_backend = backend;
    return previous;
}

bool DirectoryExists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
