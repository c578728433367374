#include "resources/resources.h"

#include <cstring>

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
    {kStringTitle, "Skimflare"},
    {kStringClassName, "SKIMFLARE"},
};

// Alt + "?" and Alt + "/" both open the About box; they are character accelerators, so the
// typed character counts, not the key. Alt + Enter switches between full screen and the
// desktop window, once per press. The volume and controls keys are bindable keys, not typed
// characters, so they are the window procedure's.
constexpr Accelerator kGameAccelerators[] = {
    {'?', true, kCommandAbout},
    {'/', true, kCommandAbout},
    {'\r', true, kCommandFullScreen, true},
};

} // namespace

int LoadResourceString(int id, char* buffer, int size) {
    if (size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            std::strncpy(buffer, entry.text, static_cast<size_t>(size) - 1);
            buffer[size - 1] = '\0';
            return static_cast<int>(std::strlen(buffer));
        }
    }
    return 0;
}

AcceleratorTable LoadAcceleratorTable(int id) {
    if (id == kAcceleratorTable) {
        return {kGameAccelerators,
                static_cast<int>(sizeof kGameAccelerators / sizeof kGameAccelerators[0])};
    }
    return {nullptr, 0};
}
