// Short MIDI messages taken apart into commands: status in the lowest byte, then data 1 and
// data 2, with running status for messages that leave the status byte out.
#pragma once

#include <cstdint>

enum class MidiKind : uint8_t {
    None, // nothing to do: system messages other than reset, or data with no running status
    NoteOff,
    NoteOn, // velocity 0 stays a Note On; the synth treats it as a release
    KeyPressure,
    ControlChange,
    ProgramChange,
    ChannelPressure,
    PitchBend,
    SystemReset,
};

struct MidiCommand {
    MidiKind kind;
    uint8_t channel; // 0 to 15
    // Note, controller, program or pressure in first; velocity, controller value or key
    // pressure in second; for PitchBend first is the 14-bit bend, 0x2000 centred.
    uint16_t first;
    uint8_t second;
};

// runningStatus keeps the last channel status byte between calls (start it at 0).
MidiCommand DecodeShortMessage(uint32_t message, uint8_t* runningStatus);
