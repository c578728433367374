/*
 * Finds the running executable's path through a replaceable backend, which by default reads the
 * /proc/self/exe link, and tests for directories with a plain stat call.
 */
#include "platform/paths.h"

#include "platform/backend_slot.h"
#include "platform/paths_backend.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadProcSelfExe(char* out, std::size_t size) {
    if (size == 0) {
        return false;
    }
    // readlink adds no terminator, so one byte is held back for the zero written after the result.
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n < 0) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

const ExecutablePathBackend kProcSelfExe{ReadProcSelfExe};
BackendSlot<ExecutablePathBackend> g_backend{kProcSelfExe};

} // namespace

bool ExecutablePath(char* out, std::size_t size) {
    return g_backend.Current().executablePath(out, size);
}

const ExecutablePathBackend* SetExecutablePathBackend(const ExecutablePathBackend* backend) {
    return g_backend.Set(backend);
}

bool DirectoryExists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
