// Fuzzes the MIDI parser from memory: any bytes must give a clean accept or refusal, a table
// within its fixed size and a step that keeps the sequencer's clock moving.
#include "audio/midi_event.h"
#include "audio/midi_loader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

MusicTable g_music = {{}, 0, 10};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_music.eventCount = 0;
    const int result = ParseMidi(data, size, g_music);
    if (result != 0 && result != 1) {
        std::abort();
    }
    if (g_music.eventCount < 0 || g_music.eventCount > kEventTableSize) {
        std::abort();
    }
    if (result == 1 && g_music.musicStep < 1) {
        std::abort();
    }
    for (int32_t i = 0; i < g_music.eventCount; ++i) {
        // Only channel messages are stored, three bytes at most.
        const uint32_t message = g_music.eventTable[i].shortMessage;
        if ((message & 0x80u) == 0 || (message & 0xF0u) == 0xF0u || (message >> 24) != 0) {
            std::abort();
        }
    }
    return 0;
}
