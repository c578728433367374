// MIDI output: short messages played at once by a General MIDI software synth on the shared
// audio device.
#pragma once

#include <cstdint>

constexpr uint32_t kMidiOutNoError = 0;
constexpr uint32_t kMidiOutErrorSynth = 1;       // the synth could not be created
constexpr uint32_t kMidiOutErrorNoDevice = 2;    // no usable audio device
constexpr uint32_t kMidiOutErrorInvalid = 5;     // no handle, or the wrong kind of output
constexpr uint32_t kMidiOutErrorNoSoundFont = 6; // no General MIDI SoundFont could be loaded

struct MidiOut;

// Opens a synth with the system's General MIDI SoundFont and plays it on the audio device.
// On failure *out is nullptr and nothing is left open.
uint32_t MidiOutOpen(MidiOut** out);

// Sends one message at once: status in the lowest byte, then data 1 and data 2. Messages
// without a status byte use the last one (running status). Safe from any thread.
uint32_t MidiOutShortMessage(MidiOut* out, uint32_t message);

uint32_t MidiOutClose(MidiOut* out);

// An output that renders only when asked, for checking what the synth plays.
uint32_t MidiOutOpenOffline(MidiOut** out, int sampleRate);
// Renders frames of interleaved stereo floats; offline outputs only.
uint32_t MidiOutRender(MidiOut* out, float* stereo, int frames);
