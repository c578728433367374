#include "audio/midi_loader.h"

#include "audio/midi_event.h"
#include "common/byte_io.h"
#include "common/media_path.h"
#include "common/read_file.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Seven bits per byte, most significant first, as many bytes as carry the top bit. Longer
// quantities than 32 bits keep their low 32 bits.
bool ReadVariableLength(ByteReader& in, uint32_t& value) {
    value = 0;
    uint8_t byte = 0;
    do {
        if (!in.ReadU8(byte)) {
            return false;
        }
        value = value << 7 | (byte & 0x7Fu);
    } while (byte & 0x80u);
    return true;
}

// What the chunks before the current one have told about the file.
struct LoadState {
    int format = 0;
    bool sortRequested = false;
    uint32_t division = 0; // ticks per quarter note; 0 until a header gives it
    bool smpte = false;
    float ticksPerMs = 1.0f; // from an SMPTE division; 1.0 means none
    uint32_t runningTime = 0;
    MusicTable* music = nullptr; // the table the events go into
};

// A step of 0 would stop the clock for good and the piece would never loop, so the slowest
// step is one tick per firing.
int32_t StepFrom(double ticksPerFiring) {
    const int32_t step = static_cast<int32_t>(ticksPerFiring);
    return step < 1 ? 1 : step;
}

void StoreEvent(const LoadState& state, uint8_t status, uint8_t data1, uint8_t data2) {
    MusicTable& music = *state.music;
    if (music.eventCount >= kEventTableSize) {
        return;
    }
    MidiEvent& event = music.eventTable[music.eventCount++];
    event.tick = static_cast<int32_t>(state.runningTime);
    event.shortMessage = static_cast<uint32_t>(status) | static_cast<uint32_t>(data1) << 8 |
                         static_cast<uint32_t>(data2) << 16;
}

// Only a tempo near the start counts, so the whole piece plays at one speed.
void ApplyTempo(const LoadState& state, uint32_t tempo) {
    if (state.smpte || tempo == 0 || state.division == 0 ||
        static_cast<int32_t>(state.runningTime) >= 120) {
        return;
    }
    state.music->musicStep = StepFrom(10.0 * state.division / (tempo / 1000.0));
}

// The meta event after FF; false when the track ends with it. The lengths of the four kinds
// the game knows are taken as the standard ones, not read, a quirk kept on purpose
// (docs/quirks.md).
bool ParseMeta(ByteReader& track, const LoadState& state) {
    uint8_t type = 0;
    if (!track.ReadU8(type)) {
        return false;
    }
    switch (type) {
    case 0x2F: // End of Track
        return false;
    case 0x51: { // Set Tempo
        uint32_t lengthAndTempo = 0;
        if (!track.ReadBe32(lengthAndTempo)) {
            return false;
        }
        ApplyTempo(state, lengthAndTempo & 0xFFFFFFu);
        return true;
    }
    case 0x54: // SMPTE Offset
        return track.Skip(6);
    case 0x58: // Time Signature
        return track.Skip(5);
    default: {
        uint32_t length = 0;
        return ReadVariableLength(track, length) && track.Skip(length);
    }
    }
}

// The event after its status byte; false when the track ends here, by End of Track or by
// running out of bytes.
bool ParseEvent(ByteReader& track, uint8_t status, const LoadState& state) {
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    switch (status & 0xF0u) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
        if (!track.ReadU8(data1) || !track.ReadU8(data2)) {
            return false;
        }
        StoreEvent(state, status, data1, data2);
        return true;
    case 0xC0:
    case 0xD0:
        if (!track.ReadU8(data1)) {
            return false;
        }
        StoreEvent(state, status, data1, 0);
        return true;
    default:
        break;
    }
    if (status == 0xFF) {
        return ParseMeta(track, state);
    }
    // System exclusive and the other system messages carry their own length.
    uint32_t length = 0;
    return ReadVariableLength(track, length) && track.Skip(length);
}

void ParseTrack(ByteReader track, LoadState& state) {
    uint8_t runningStatus = 0; // none yet: status bytes always have the top bit set
    while (track.Remaining() > 0) {
        uint32_t delta = 0;
        if (!ReadVariableLength(track, delta)) {
            return;
        }
        state.runningTime += delta;
        uint8_t next = 0;
        if (!track.Peek(next)) {
            return;
        }
        if (next & 0x80u) {
            runningStatus = next;
            track.Skip(1);
        } else if (runningStatus == 0) {
            // Without a status there is no event: the byte is read again as a delta time.
            continue;
        }
        if (!ParseEvent(track, runningStatus, state)) {
            return;
        }
    }
}

// False when the header is rejected.
bool ParseHeader(ByteReader& file, LoadState& state) {
    uint32_t length = 0;
    if (!file.ReadBe32(length)) {
        return false;
    }
    length &= 0xFFFFFFu;
    uint16_t format = 0;
    uint16_t trackCount = 0;
    uint8_t division[2] = {};
    if (length < 6 || !file.ReadBe16(format) || (format & 0xFFu) > 1 ||
        !file.ReadBe16(trackCount) || !file.ReadU8(division[0]) || !file.ReadU8(division[1])) {
        return false;
    }
    state.format = static_cast<int>(format & 0xFFu);
    if ((trackCount & 0xFFu) != 1) {
        state.sortRequested = true;
    }
    if (division[0] & 0x80u) {
        const int framesPerSecond = -static_cast<int8_t>(division[0]);
        state.ticksPerMs = static_cast<float>(framesPerSecond * division[1]) / 1000.0f;
        state.smpte = true;
    } else {
        state.division = static_cast<uint32_t>(division[0]) << 8 | division[1];
    }
    file.Skip(length - 6);
    return true;
}

void ParseTrackChunk(ByteReader& file, LoadState& state) {
    uint32_t length = 0;
    if (!file.ReadBe32(length)) {
        return;
    }
    length &= 0xFFFFFFu;
    // A body cut off by the end of the file is parsed as far as it goes.
    const std::size_t available = file.Remaining();
    const std::size_t bodySize = length < available ? length : available;
    if (state.format == 1) {
        state.runningTime = 0;
    }
    ParseTrack(ByteReader{file.data + file.pos, bodySize}, state);
    file.Skip(bodySize);
}

} // namespace

int ParseMidi(const uint8_t* data, std::size_t size, MusicTable& music) {
    music.musicStep = 10;
    LoadState state;
    state.music = &music;
    ByteReader file{data, size};
    // Only the third byte of a chunk id tells its kind ("MThd", "MTrk"); anything else is
    // stepped over four bytes at a time rather than by its length, a quirk kept on purpose
    // (docs/quirks.md).
    while (file.Remaining() >= 4) {
        uint8_t id[4];
        file.ReadBytes(id, sizeof id);
        const uint8_t kind = id[2];
        if (kind == 'h') {
            if (!ParseHeader(file, state)) {
                return 0;
            }
        } else if (kind == 'r') {
            ParseTrackChunk(file, state);
        }
    }
    if (state.sortRequested) {
        SortMidiEvents(music);
    }
    if (state.ticksPerMs != 1.0f) {
        music.musicStep = StepFrom(state.ticksPerMs * 10.0f);
    }
    return 1;
}

namespace {

void PrintTuneTooLarge(const char* path) {
    std::fprintf(stderr, "skimflare: %s: file too large (over %zu MB); playing without music\n",
                 path, kMaxTuneFileBytes >> 20);
}

} // namespace

void ReportOversizedTune() {
    const std::string mediaPath = MediaPath("cars.mid");
    const char* path = mediaPath.c_str();
    struct stat info {};
    if (stat(path, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) > kMaxTuneFileBytes) {
        PrintTuneTooLarge(path);
    }
}

int LoadMusic(MusicTable& music) {
    music.musicStep = 10;
    const std::string mediaPath = MediaPath("cars.mid");
    const char* path = mediaPath.c_str();
    // The whole file is read at once and parsed in place. One that cannot be opened or held in
    // memory counts as missing: no music, no message. A read that stopped early is parsed as
    // far as it came.
    std::vector<uint8_t> bytes;
    const ReadFileResult read = ReadWholeFile(path, bytes, kMaxTuneFileBytes);
    if (read == ReadFileResult::TooLarge) {
        PrintTuneTooLarge(path);
        return 1;
    }
    if (read == ReadFileResult::CannotOpen || read == ReadFileResult::NoMemory) {
        return 1;
    }
    return ParseMidi(bytes.data(), bytes.size(), music);
}
