#include "audio/midi_event.h"

MusicTable g_music = {{}, 0, 10};

void SortMidiEvents() {
    // Insertion sort: the tracks arrive each in order, and equal ticks must keep track order.
    MidiEvent* table = g_music.eventTable;
    for (int32_t i = 1; i < g_music.eventCount; ++i) {
        const MidiEvent moving = table[i];
        int32_t j = i;
        while (j > 0 && moving.tick < table[j - 1].tick) {
            table[j] = table[j - 1];
            --j;
        }
        table[j] = moving;
    }
}
