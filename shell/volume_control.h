// The player's volume in the running game: the levels in force, and the volume keys (M mutes
// and unmutes, - and = step the master level), each change heard at once and shown in the
// strip for a moment.
#pragma once

#include "audio/volume.h"

// Called with the levels after every change the player makes in the game, to keep them.
using VolumeChanged = void (*)(const VolumeLevels& levels);

// Puts levels in force (at start, from the settings) without a notice, and names who keeps
// what the player changes (nullptr: nobody).
void StartVolume(const VolumeLevels& levels, VolumeChanged changed);

const VolumeLevels& CurrentVolume();

// The volume keys. A step also brings a muted sound back, at the new level.
void StepMasterVolume(int step);
void ToggleMute();

// What the strip says after a change to levels: "MUTED", or "VOLUME" and the master level.
void VolumeNoticeText(const VolumeLevels& levels, char* out, int size);
