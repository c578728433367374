#include "tools/inspect/inspect.h"
#include "tools/inspect/report.h"

#include "audio/midi_event.h"
#include "audio/midi_loader.h"

#include <cstdint>
#include <cstdio>

// The game's sound loader comes with its own work; until then .wav files are reported as
// not yet inspectable, so a script over media/ does not mistake them for good.

bool InspectWave(const std::string&, const InspectOptions&) {
    PrintField("result", std::string("unsupported"));
    PrintField("error", std::string("the game's WAV loader does not exist yet"));
    return false;
}

bool InspectMidi(const std::string& path, const InspectOptions& options) {
    // Far beyond any tune; the game itself would try to read a larger one whole.
    constexpr std::size_t kMaxTuneBytes = std::size_t{256} << 20;
    std::string bytes;
    bool tooLarge = false;
    if (!ReadFileBytes(path, bytes, kMaxTuneBytes, tooLarge) || tooLarge) {
        PrintField("result", std::string("failed"));
        PrintField("error", std::string(tooLarge ? "larger than 256 MB: not inspected"
                                                 : "cannot be read: the game plays no music"));
        return false;
    }
    // The table starts empty, as the game empties it before loading.
    g_music.eventCount = 0;
    if (ParseMidi(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) == 0) {
        PrintField("result", std::string("failed"));
        PrintField("error", std::string("header rejected (shorter than 6 bytes, format 2 or "
                                        "higher, or cut off): the game plays no music"));
        return false;
    }
    PrintField("result", std::string("ok"));
    PrintField("eventCount", g_music.eventCount);
    PrintField("musicStep", g_music.musicStep);
    if (options.withEvents) {
        for (int32_t i = 0; i < g_music.eventCount; ++i) {
            const MidiEvent& event = g_music.eventTable[i];
            char line[48];
            std::snprintf(line, sizeof line, "%d %02X %02X %02X", static_cast<int>(event.tick),
                          static_cast<unsigned>(event.shortMessage & 0xFFu),
                          static_cast<unsigned>(event.shortMessage >> 8 & 0xFFu),
                          static_cast<unsigned>(event.shortMessage >> 16 & 0xFFu));
            PrintField("event", std::string(line));
        }
    }
    g_music.eventCount = 0;
    return true;
}
