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
// desktop window, once per press. "-" and "=" (or "+", the same key shifted on many layouts)
// step the volume, repeating while held; M mutes and unmutes, once per press.
constexpr Accelerator kGameAccelerators[] = {
    {'?', true, kCommandAbout},
    {'/', true, kCommandAbout},
    {'\r', true, kCommandFullScreen, true},
    {'-', false, kCommandVolumeDown},
    {'=', false, kCommandVolumeUp},
    {'+', false, kCommandVolumeUp},
    {'m', false, kCommandMute, true},
    {'M', false, kCommandMute, true},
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
