// The player's volume: master, music, effects and announcer levels from 0 (silent) to 100 (the
// game's own level), and the mute, turned into the factors the audio device plays each at.
#pragma once

constexpr int kVolumeLevelMax = 100;
// One press of a volume key.
constexpr int kVolumeStep = 10;

struct VolumeLevels {
    int master = kVolumeLevelMax;
    int music = kVolumeLevelMax;
    int effects = kVolumeLevelMax;
    int announcer = kVolumeLevelMax;
    bool muted = false;
};

// The amplitude factor of a level: (level / 100) squared, so that equal steps sound about
// equally large (50 is 12 dB down, 10 is 40 dB down); exactly 0 at 0 and exactly 1 at 100.
// Levels outside 0 to 100 count as the nearer end.
float VolumeFactor(int level);

// The level a volume key leaves: level moved by step, kept within 0 to 100.
int SteppedVolume(int level, int step);

// Hands the levels to the audio device; the change glides in within one device buffer.
void ApplyVolume(const VolumeLevels& levels);
