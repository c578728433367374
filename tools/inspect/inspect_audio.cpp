/*
 * Runs a sound or a tune through the game's own loaders and prints what came of it as fields, so
 * the answer matches what the game would do with the same file. Both inspections read the bytes
 * under the loader's size limit, parse them, then report either the error or the figures. A sound
 * passes through the mixer's voice table and a tune through a table kept here; both are emptied
 * afterwards so that one file does not affect the next.
 */
#include "tools/inspect/inspect.h"
#include "tools/inspect/report.h"

#include "audio/midi_event.h"
#include "audio/midi_loader.h"
#include "audio/mixer_state.h"
#include "audio/wav_loader.h"
#include "platform/wave_out.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The inspector's own table, filled as the game fills the sequencer's.
MusicTable g_music = {{}, 0, 10};

// Turns a loader's negative code into words; a code without a case of its own still gets a general
// answer.
const char* WaveError(int result) {
    switch (result) {
    case kWavNotRiff:
        return "not a RIFF file";
    case kWavNotWave:
        return "not a WAVE file";
    case kWavNoFmt:
        return "the chunk after WAVE is not \"fmt \"";
    case kWavNotPcm:
        return "not PCM";
    case kWavNot16Bit:
        return "not 16-bit samples";
    case kWavCannotOpen:
        return "the file cannot be opened";
    case kWavTableFull:
        return "all 16 voices are taken";
    case kWavNoData:
        return "the file ends before a \"data\" chunk";
    case kWavTooLarge:
        // The message spells out 64 MB, so a changed limit stops the build here until the text is
        // changed too.
        static_assert(kMaxSoundFileBytes == std::size_t{64} << 20, "the message names the limit");
        return "larger than the game reads (64 MB)";
    case kWavTooShort:
        return "16 samples or fewer: nothing the mixer could play";
    case kWavNoMemory:
        return "no memory for the samples";
    default:
        return "rejected";
    }
}

} // namespace

// The result is the loader's own code: the voice index it would get (0 for a lone file), or
// the negative code the game would store in its sound index.
bool InspectWave(const std::string& path, const InspectOptions&) {
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    // tooLarge is tested beside the return value and decides the code first, so an overlong file
    // is not reported as one that cannot be opened.
    if (!ReadFileBytes(path, bytes, kMaxSoundFileBytes, tooLarge) || tooLarge) {
        const int result = tooLarge ? kWavTooLarge : kWavCannotOpen;
        PrintField("result", result);
        PrintField("error", std::string(WaveError(result)));
        return false;
    }
    const WavSamples sound = ParseWavSamples(bytes.data(), bytes.size());
    // Nothing is checked between parsing and installing, so a sound the parser refused has to show
    // up here as a negative result.
    const int result = InstallSound(sound);
    PrintField("result", result);
    if (result < 0) {
        PrintField("error", std::string(WaveError(result)));
        return false;
    }
    // The result is a valid index only past the check above, and the count must be read before the
    // voices are released.
    PrintField("sampleCount", Mixer().voiceTable[result].sampleCount);
    ReleaseVoices();
    // Usable, but not as its maker may expect.
    if (sound.channels != 1 || sound.sampleRate != kWaveOutRate) {
        // Two channels at kWaveOutRate hold twice as many samples a second as the game plays, so
        // such a file would last twice as long. It is only a note: the file still counts as
        // usable.
        PrintField("note", std::to_string(sound.channels) + " channels at " +
                               std::to_string(sound.sampleRate) +
                               " per second: the game plays the samples one after the other "
                               "as one channel at " +
                               std::to_string(kWaveOutRate) + " per second");
    }
    return true;
}

bool InspectMidi(const std::string& path, const InspectOptions& options) {
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    if (!ReadFileBytes(path, bytes, kMaxTuneFileBytes, tooLarge) || tooLarge) {
        PrintField("result", std::string("failed"));
        PrintField("error", std::string(tooLarge ? "larger than 16 MB: the game plays no music"
                                                 : "cannot be read: the game plays no music"));
        return false;
    }
    // The table starts empty, as the game empties it before loading.
    g_music.eventCount = 0;
    // Here 0 means failure, unlike the sound's result above, where 0 is the first voice.
    if (ParseMidi(bytes.data(), bytes.size(), g_music) == 0) {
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
            // The message is printed from its lowest byte up: 0x643C90 at tick 96 gives "96 90 3C
            // 64".
            std::snprintf(line, sizeof line, "%d %02X %02X %02X", static_cast<int>(event.tick),
                          static_cast<unsigned>(event.shortMessage & 0xFFu),
                          static_cast<unsigned>(event.shortMessage >> 8 & 0xFFu),
                          static_cast<unsigned>(event.shortMessage >> 16 & 0xFFu));
            PrintField("event", std::string(line));
        }
    }
    // Only the count is put back; the entries stay in the table, but a count of 0 marks it as
    // empty.
    g_music.eventCount = 0;
    return true;
}
