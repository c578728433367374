// Placeholder until the HUD strip lands.
#include "shell/hud.h"

// Weak linkage lets an ordinary definition of the same function in another linked object take over
// without a duplicate-symbol error.
__attribute__((weak)) bool HudCreate(HudSurface&, int32_t, int32_t, int32_t, int32_t) {
    return false;
}
__attribute__((weak)) void HudClear(HudSurface&) {}
__attribute__((weak)) void HudDrawText(HudSurface&, const char*) {}
__attribute__((weak)) void HudBlit(const HudSurface&) {}
__attribute__((weak)) void HudRelease(HudSurface&) {}
