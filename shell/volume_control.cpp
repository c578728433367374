/*
 * Holds the current volume levels and passes each key's change through one path: Changed applies
 * them, shows the notice, then calls the keeper given to StartVolume. StartVolume itself bypasses
 * that path, so start-up saves nothing.
 */
#include "shell/volume_control.h"

#include "shell/strip_overlay.h"

#include <cstdio>

namespace {

struct VolumeControl {
    VolumeLevels levels{};
    VolumeChanged changed = nullptr;
};

VolumeControl g_volume;

void Changed() {
    VolumeControl& v = g_volume;
    ApplyVolume(v.levels);
    // The longest text, "VOLUME " with an 11-character int, takes 19 bytes with its terminator.
    char text[32];
    VolumeNoticeText(v.levels, text, sizeof text);
    ShowStripNotice(text);
    if (v.changed != nullptr) {
        v.changed(v.levels);
    }
}

} // namespace

void StartVolume(const VolumeLevels& levels, VolumeChanged changed) {
    g_volume.levels = levels;
    g_volume.changed = changed;
    ApplyVolume(levels);
}

const VolumeLevels& CurrentVolume() {
    return g_volume.levels;
}

void StepMasterVolume(int step) {
    VolumeLevels& levels = g_volume.levels;
    levels.master = SteppedVolume(levels.master, step);
    // Cleared before Changed, so the notice reads VOLUME, not MUTED.
    levels.muted = false;
    Changed();
}

void ToggleMute() {
    g_volume.levels.muted = !g_volume.levels.muted;
    Changed();
}

void VolumeNoticeText(const VolumeLevels& levels, char* out, int size) {
    if (levels.muted) {
        std::snprintf(out, static_cast<size_t>(size), "MUTED");
    } else {
        std::snprintf(out, static_cast<size_t>(size), "VOLUME %d", levels.master);
    }
}
