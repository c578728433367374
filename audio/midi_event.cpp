#include "audio/midi_event.h"

#include <algorithm>

void SortMidiEvents(MusicTable& music) {
    // A stable sort by tick: the tracks arrive each in order, and equal ticks must keep track
    // order. A merge, not insertion: a later track's events each pass every earlier one.
    std::stable_sort(music.eventTable, music.eventTable + music.eventCount,
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
}
