// MIDI output's hook for its recording test backend (tests/backends/fake_midi_out).
#pragma once

#include <cstdint>

// While set, MidiOutOpen opens outputs that hand every message to record instead of a synth
// (or fails, with failOpen); opened reports each open and close of such an output.
struct MidiOutRecorder {
    void (*record)(uint32_t message);
    void (*opened)(bool open);
    bool failOpen;
};
void SetMidiOutRecorder(const MidiOutRecorder* recorder);
