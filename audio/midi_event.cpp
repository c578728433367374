#include "audio/midi_event.h"

void SortMidiEvents(MusicTable& music) {
    // Insertion sort: the tracks arrive each in order, and equal ticks must keep track order.
    MidiEvent* table = music.eventTable;
    for (int32_t i = 1; i < music.eventCount; ++i) {
        const MidiEvent moving = table[i];
        int32_t j = i;
        while (j > 0 && moving.tick < table[j - 1].tick) {
            table[j] = table[j - 1];
            --j;
        }
        table[j] = moving;
    }
}
