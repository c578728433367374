// The one audio device that wave output, MIDI output and speech share: each is a source that
// adds its frames into the device buffer, and the sum is clipped on its way out.
#pragma once

#include <cstdint>

constexpr int kAudioDeviceRate = 44100;
constexpr int kAudioDeviceChannels = 2;
// Small, so that MIDI events, which the synth applies at buffer boundaries, stay close to the
// 10 ms grid of the sequencer.
constexpr int kAudioDeviceFrames = 512;

// Adds frames of interleaved stereo float samples at kAudioDeviceRate into out (it already
// holds what the sources before it added). Runs on the audio thread.
using AudioSourceMix = void (*)(void* user, float* out, int frames);

// What a source plays, for the player's volume of each kind.
enum AudioSourceKind : int {
    kAudioSourceEffects = 0,
    kAudioSourceMusic,
    kAudioSourceSpeech,
    kAudioSourceKinds
};

// Registers a source; the first registration opens the device. Returns a handle above 0, or 0
// when no device could be opened (no usable driver) or every source slot is taken.
int AudioDeviceAddSource(AudioSourceMix mix, void* user, AudioSourceKind kind);

// The factor every source of a kind is heard at, from 0 (silent) to 1 (as the source mixes
// it, bit for bit); 1 until set. A change glides from the old factor to the new one across
// the next device buffer, so it never clicks. A silent source still mixes, so that it keeps
// its time. Any thread; values outside 0 to 1 are taken as the nearer end.
void SetAudioDeviceGain(AudioSourceKind kind, float gain);

// With false, the device is never opened: every source's registration fails, so the mixer, the
// music and the speech stay off as on a machine without sound, and cost nothing (a timed
// playback). Takes effect at the next registration that would open the device.
void SetAudioDeviceAllowed(bool allowed);

// Unregisters a source; once it returns the source's mix is not running and never runs again.
// The last removal closes the device. Not to be called from the audio thread.
void AudioDeviceRemoveSource(int handle);

// Holds off the audio thread: while locked no source is mixing. Recursive, and the audio
// thread itself holds it while it mixes, so a source may lock it from inside its mix. Only
// meaningful while the caller's own source is registered; with no device open it does nothing.
void AudioDeviceLock();
void AudioDeviceUnlock();
