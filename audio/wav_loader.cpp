#include "audio/wav_loader.h"

#include "audio/mixer_state.h"
#include "common/byte_io.h"
#include "common/media_path.h"
#include "common/read_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Ids are matched on their first three bytes only, a quirk kept on purpose (docs/quirks.md).
bool IdStarts(const uint8_t* id, const char* expected) {
    return std::memcmp(id, expected, 3) == 0;
}

// Standard RIFF pads a chunk of odd size with one zero byte. A chunk id never starts with a
// zero byte, so a zero there is the pad, and a file written without pads still reads.
void SkipPadByte(ByteReader& in, uint64_t chunkSize) {
    uint8_t next = 0;
    if (chunkSize % 2 != 0 && in.Peek(next) && next == 0) {
        in.Skip(1);
    }
}

WavSamples Refused(int code) {
    return {code, nullptr, 0, 0, 0};
}

} // namespace

WavSamples ParseWavSamples(const uint8_t* bytes, size_t size) {
    ByteReader in{bytes, bytes != nullptr ? size : 0};
    uint8_t word[4];
    in.ReadBytes(word, 4);
    if (!IdStarts(word, "RIFF")) {
        return Refused(kWavNotRiff);
    }
    in.Skip(4); // RIFF size: not used
    in.ReadBytes(word, 4);
    if (!IdStarts(word, "WAVE")) {
        return Refused(kWavNotWave);
    }
    in.ReadBytes(word, 4);
    if (!IdStarts(word, "fmt ")) {
        return Refused(kWavNoFmt);
    }
    // A header cut short reads as zeros, so it fails the first check that needs what is
    // missing. Of the format tag and the bits per sample only the low byte counts, a quirk kept
    // on purpose (docs/quirks.md).
    uint32_t fmtField = 0;
    in.ReadLe32(fmtField);
    const auto fmtSize = static_cast<int32_t>(fmtField);
    uint16_t formatTag = 0;
    in.ReadLe16(formatTag);
    if ((formatTag & 0xFFu) != 1) {
        return Refused(kWavNotPcm);
    }
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    in.ReadLe16(channels);
    in.ReadLe32(sampleRate);
    in.Skip(6); // byte rate, block align
    uint16_t bitsPerSample = 0;
    in.ReadLe16(bitsPerSample);
    if ((bitsPerSample & 0xFFu) != 16) {
        return Refused(kWavNot16Bit);
    }
    if (fmtSize > 16) {
        in.Skip(static_cast<std::size_t>(fmtSize) - 16);
        SkipPadByte(in, static_cast<uint64_t>(fmtSize));
    }

    // Every other chunk is skipped by its size and the pad byte after an odd one.
    for (;;) {
        if (!in.ReadBytes(word, 4)) {
            return Refused(kWavNoData);
        }
        if (std::memcmp(word, "data", 4) == 0) {
            break;
        }
        uint32_t sizeField = 0;
        if (!in.ReadLe32(sizeField)) {
            return Refused(kWavNoData);
        }
        const auto chunkSize = static_cast<int32_t>(sizeField);
        if (chunkSize > 0) {
            in.Skip(static_cast<std::size_t>(chunkSize));
            SkipPadByte(in, static_cast<uint64_t>(chunkSize));
        }
    }
    uint32_t declared = 0;
    if (!in.ReadLe32(declared)) {
        return Refused(kWavNoData);
    }
    // A program writing to a pipe cannot go back to fill in the size, so it declares more than
    // it writes (sox: 0x7FFFF000, others 0xFFFFFFFF): the samples are whatever the file holds
    // up to the declared size. An odd last byte is never played.
    const uint64_t dataSize = declared < in.Remaining() ? declared : in.Remaining();
    const auto sampleCount = static_cast<uint32_t>(dataSize / 2);
    if (sampleCount <= static_cast<uint32_t>(kVoiceHistory)) {
        return Refused(kWavTooShort);
    }
    return {0, in.data + in.pos, sampleCount, channels, sampleRate};
}

int InstallSound(const WavSamples& sound) {
    if (sound.result < 0) {
        return sound.result;
    }
    MixerState& m = Mixer();
    const int32_t index = m.voiceCount.load(std::memory_order_acquire);
    if (index >= kMaxVoices) {
        return kWavTableFull;
    }
    auto* samples = new (std::nothrow) int16_t[sound.sampleCount];
    if (samples == nullptr) {
        return kWavNoMemory;
    }
    ByteReader in{sound.bytes, static_cast<std::size_t>(sound.sampleCount) * 2};
    for (uint32_t i = 0; i < sound.sampleCount; ++i) {
        uint16_t sample = 0;
        in.ReadLe16(sample);
        samples[i] = static_cast<int16_t>(sample);
    }

    // The callback does not visit this voice until the count below covers it.
    Voice& voice = m.voiceTable[index];
    voice.sampleData = samples;
    voice.sampleCount = sound.sampleCount;
    voice.playing.store(false, std::memory_order_relaxed);
    voice.readIndex = 0;
    m.voiceCount.store(index + 1, std::memory_order_release);
    return index;
}

int ParseWav(const uint8_t* bytes, size_t size) {
    return InstallSound(ParseWavSamples(bytes, size));
}

int LoadSound(const char* fileName) {
    const std::string mediaPath = MediaPath(fileName);
    const char* path = mediaPath.c_str();
    std::vector<uint8_t> bytes;
    const ReadFileResult read = ReadWholeFile(path, bytes, kMaxSoundFileBytes);
    if (read == ReadFileResult::TooLarge) {
        std::fprintf(stderr, "skimflare: %s: file too large (over %zu MB); the sound is left out\n",
                     path, kMaxSoundFileBytes >> 20);
        return kWavTooLarge;
    }
    if (read == ReadFileResult::NoMemory) {
        return kWavNoMemory;
    }
    // A file that cannot be opened, a folder, or a read that stopped early: as good as none.
    if (read != ReadFileResult::Ok) {
        return kWavCannotOpen;
    }
    return ParseWav(bytes.data(), bytes.size());
}
