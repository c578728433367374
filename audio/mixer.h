// The sound-effect mixer: up to 16 positional mono voices mixed onto the wave output.
#pragma once

#include "common/vec3.h"

struct WaveBlock;

// Opens the wave output with eye and lookAt as the listener; true when the mixer is active.
bool AudioOpen(const Vec3* eye, const Vec3* lookAt, float range);
void AudioClose();

// Copies the listener and the source of every playing voice for the mixing thread, which hears
// the world as of the last copy. The game calls it once a frame, after moving things;
// PlaySound also makes one.
void AudioPublishPositions();

// The wave output's block-done callback: one mixing pass of 1024 frames, queued in the next
// output block. Does nothing while the mixer is inactive.
void MixerCallback(void* user, WaveBlock* block);
