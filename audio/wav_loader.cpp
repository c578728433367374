#include "audio/wav_loader.h"

#include "audio/mixer_state.h"
#include "common/media_path.h"
#include "common/read_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Bytes of a WAV file, from memory or from an open file. The file is read piece by piece, so
// nothing is held but the samples, and every size is checked against what is left.
struct WavSource {
    const uint8_t* bytes;
    std::FILE* file;
    uint64_t size;
    uint64_t position;
};

uint64_t Remaining(const WavSource& source) {
    return source.size - source.position;
}

// Reads n bytes; false, with the missing bytes zero, when the source ends first.
bool Read(WavSource& source, void* out, uint64_t n) {
    std::memset(out, 0, n);
    const uint64_t available = n < Remaining(source) ? n : Remaining(source);
    if (source.file != nullptr) {
        const size_t got = std::fread(out, 1, available, source.file);
        source.position += got;
        return got == n;
    }
    if (available > 0) {
        std::memcpy(out, source.bytes + source.position, available);
    }
    source.position += available;
    return available == n;
}

// Skips n bytes, or to the end when fewer are left.
void Skip(WavSource& source, uint64_t n) {
    const uint64_t step = n < Remaining(source) ? n : Remaining(source);
    source.position += step;
    if (source.file != nullptr) {
        std::fseek(source.file, static_cast<long>(source.position), SEEK_SET);
    }
}

// Standard RIFF pads a chunk of odd size with one zero byte. A chunk id never starts with a
// zero byte, so a zero there is the pad, and a file written without pads still reads.
void SkipPadByte(WavSource& source, uint64_t chunkSize) {
    if (chunkSize % 2 == 0 || Remaining(source) == 0) {
        return;
    }
    bool zero;
    if (source.file != nullptr) {
        const int c = std::fgetc(source.file);
        zero = c == 0;
        if (c != EOF && !zero) {
            std::ungetc(c, source.file);
        }
    } else {
        zero = source.bytes[source.position] == 0;
    }
    if (zero) {
        ++source.position;
    }
}

int32_t Int32At(const uint8_t* b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
}

// Ids are matched on their first three bytes only, as the game has always done.
bool IdStarts(const uint8_t* id, const char* expected) {
    return std::memcmp(id, expected, 3) == 0;
}

int Parse(WavSource& source) {
    uint8_t word[4];
    Read(source, word, 4);
    if (!IdStarts(word, "RIFF")) {
        return kWavNotRiff;
    }
    Read(source, word, 4); // RIFF size: not used
    Read(source, word, 4);
    if (!IdStarts(word, "WAVE")) {
        return kWavNotWave;
    }
    Read(source, word, 4);
    if (!IdStarts(word, "fmt ")) {
        return kWavNoFmt;
    }
    // A header cut short reads as zeros, so it fails the first check that needs what is
    // missing.
    Read(source, word, 4);
    const int32_t fmtSize = Int32At(word);
    Read(source, word, 4); // format tag, channel count
    if (word[0] != 1) {
        return kWavNotPcm;
    }
    Read(source, word, 4); // sample rate
    Read(source, word, 4); // byte rate
    Read(source, word, 4); // block align, bits per sample
    if (word[2] != 16) {
        return kWavNot16Bit;
    }
    if (fmtSize > 16) {
        Skip(source, static_cast<uint64_t>(fmtSize) - 16);
        SkipPadByte(source, static_cast<uint64_t>(fmtSize));
    }

    // Every other chunk is skipped by its size and the pad byte after an odd one.
    for (;;) {
        if (!Read(source, word, 4)) {
            return kWavNoData;
        }
        if (std::memcmp(word, "data", 4) == 0) {
            break;
        }
        if (!Read(source, word, 4)) {
            return kWavNoData;
        }
        const int32_t size = Int32At(word);
        if (size > 0) {
            Skip(source, static_cast<uint64_t>(size));
            SkipPadByte(source, static_cast<uint64_t>(size));
        }
    }
    if (!Read(source, word, 4)) {
        return kWavNoData;
    }
    // A program writing to a pipe cannot go back to fill in the size, so it declares more than
    // it writes (sox: 0x7FFFF000, others 0xFFFFFFFF): the samples are whatever the file holds
    // up to the declared size.
    const uint64_t declared = static_cast<uint32_t>(Int32At(word));
    const uint32_t dataSize =
        static_cast<uint32_t>(declared < Remaining(source) ? declared : Remaining(source));
    const uint32_t sampleCount = dataSize / 2;
    if (sampleCount <= static_cast<uint32_t>(kVoiceHistory)) {
        return kWavTooShort;
    }

    MixerState& m = Mixer();
    const int32_t index = m.voiceCount.load(std::memory_order_acquire);
    if (index >= kMaxVoices) {
        return kWavTableFull;
    }
    // The odd last byte of an odd size is read too, and never played.
    auto* samples = new (std::nothrow) int16_t[(dataSize + 1u) / 2];
    if (samples == nullptr) {
        return kWavNoMemory;
    }
    if (!Read(source, samples, dataSize)) {
        delete[] samples; // the file shrank under us
        return kWavShortData;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (uint32_t i = 0; i < sampleCount; ++i) {
        const auto u = static_cast<uint16_t>(samples[i]);
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(u << 8 | u >> 8));
    }
#endif

    // The callback does not visit this voice until the count below covers it.
    Voice& voice = m.voiceTable[index];
    voice.sampleData = samples;
    voice.sampleCount = sampleCount;
    voice.playing.store(false, std::memory_order_relaxed);
    voice.readIndex = 0;
    m.voiceCount.store(index + 1, std::memory_order_release);
    return index;
}

} // namespace

int ParseWav(const uint8_t* bytes, size_t size) {
    WavSource source{bytes, nullptr, bytes != nullptr ? size : 0, 0};
    return Parse(source);
}

int LoadSound(const char* fileName) {
    char path[kMaxPath];
    MediaPath(path, fileName);
    std::vector<uint8_t> bytes;
    const ReadFileResult read = ReadWholeFile(path, bytes, kMaxSoundFileBytes);
    if (read == ReadFileResult::TooLarge) {
        std::fprintf(stderr, "skimflare: %s: file too large (over %zu MB); the sound is left out\n",
                     path, kMaxSoundFileBytes >> 20);
        return kWavCannotOpen;
    }
    if (read == ReadFileResult::CannotOpen || read == ReadFileResult::NoMemory) {
        return kWavCannotOpen;
    }
    // A read that stopped early is parsed as far as it came, as a file cut short.
    return ParseWav(bytes.data(), bytes.size());
}
