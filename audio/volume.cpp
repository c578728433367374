/*
 * Clamps levels, squares them into factors and hands the audio device one gain per source, each
 * scaled by master.
 */
#include "audio/volume.h"

#include "platform/audio_device.h"

namespace {

int Kept(int level) {
    return level < 0 ? 0 : level > kVolumeLevelMax ? kVolumeLevelMax : level;
}

} // namespace

float VolumeFactor(int level) {
    const float share = static_cast<float>(Kept(level)) / static_cast<float>(kVolumeLevelMax);
    return share * share;
}

int SteppedVolume(int level, int step) {
    // Clamped before the step as well, so 130 stepped by -10 gives 90, not 100.
    return Kept(Kept(level) + step);
}

void ApplyVolume(const VolumeLevels& levels) {
    // Mute zeroes this shared factor only, so the stored levels are intact when it is lifted.
    const float master = levels.muted ? 0.0f : VolumeFactor(levels.master);
    SetAudioDeviceGain(kAudioSourceEffects, master * VolumeFactor(levels.effects));
    SetAudioDeviceGain(kAudioSourceMusic, master * VolumeFactor(levels.music));
    SetAudioDeviceGain(kAudioSourceSpeech, master * VolumeFactor(levels.announcer));
}
