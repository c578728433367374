// The music as the sequencer plays it: one time-ordered table of short MIDI messages, built by
// the MIDI loader into the table it is handed (the game hands it the sequencer's).
#pragma once

#include <cstdint>

// One channel message at its absolute time.
struct MidiEvent {
    int32_t tick;          // MIDI ticks from the start of the piece
    uint32_t shortMessage; // status, data 1 << 8, data 2 << 16, as the MIDI output takes it
};

constexpr int32_t kEventTableSize = 65536;

// The loader fills it while no timer runs; the sequencer's timer only reads it while playing.
struct MusicTable {
    MidiEvent eventTable[kEventTableSize];
    int32_t eventCount; // entries in use, 0 to kEventTableSize
    int32_t musicStep;  // MIDI ticks that pass per 10 ms firing of the sequencer
};

// Sorts the first eventCount entries by tick; entries with equal ticks keep their order.
void SortMidiEvents(MusicTable& music);
