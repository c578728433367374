// Where the executable's own path comes from: /proc/self/exe, unless a test or tool puts a
// backend of its own in (the media inspector stages a media folder that way).
#pragma once

#include <cstddef>

struct ExecutablePathBackend {
    // As ExecutablePath: the full path into out (size characters, always terminated).
    bool (*executablePath)(char* out, std::size_t size);
};

// nullptr restores /proc/self/exe. Returns the backend it replaces, nullptr for the real one.
const ExecutablePathBackend* SetExecutablePathBackend(const ExecutablePathBackend* backend);
