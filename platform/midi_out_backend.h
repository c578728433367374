// What a MIDI output plays its messages on: a General MIDI software synth on the audio device,
// unless a test puts a backend of its own in (tests/backends/fake_midi_out); and which
// SoundFonts that synth loads.
#pragma once

#include <cstdint>

struct MidiOutBackend {
    // Opens a player for a new output: kMidiOutNoError with the player's state in *player, or
    // the error MidiOutOpen then answers.
    uint32_t (*open)(void** player);
    // One short message as the caller sent it. May come from any thread.
    void (*send)(void* player, uint32_t message);
    void (*close)(void* player);
};

// Outputs opened from now on play on backend (nullptr: the synth again); outputs already open
// keep theirs. Returns the backend it replaces, nullptr for the synth.
const MidiOutBackend* SetMidiOutBackend(const MidiOutBackend* backend);

// The SoundFonts the synth tries in turn, ending with nullptr; nullptr restores the system's.
void SetMidiOutSoundFonts(const char* const* paths);
