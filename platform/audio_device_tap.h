// Listening to the audio device: what the device plays, for the tests that check what is
// heard on the real device. The game never listens.
#pragma once

// Sees every finished device buffer after clipping, on the audio thread; nullptr removes it.
using AudioDeviceTap = void (*)(void* user, const float* mixed, int frames);
void SetAudioDeviceTap(AudioDeviceTap tap, void* user);
