// Builds small WAV files in memory, so the loader and mixer tests make their own sounds.
#pragma once

#include "common/byte_io.h"

#include <cstdint>
#include <vector>

namespace wav_writer {

struct Bytes {
    std::vector<uint8_t> data;

    Bytes& Id(const char* id) {
        AppendChars(data, id);
        return *this;
    }
    Bytes& Byte(uint8_t value) {
        data.push_back(value);
        return *this;
    }
    Bytes& U16(uint16_t value) {
        AppendLe16(data, value);
        return *this;
    }
    Bytes& U32(uint32_t value) {
        AppendLe32(data, value);
        return *this;
    }
    Bytes& Samples(const std::vector<int16_t>& samples) {
        for (int16_t s : samples) {
            U16(static_cast<uint16_t>(s));
        }
        return *this;
    }
    Bytes& Append(const Bytes& more) {
        data.insert(data.end(), more.data.begin(), more.data.end());
        return *this;
    }
};

// "RIFF", size, "WAVE" and a 16-byte fmt chunk: the canonical header without its data chunk.
inline Bytes Header(uint16_t formatTag = 1, uint16_t channels = 1, uint16_t bits = 16) {
    Bytes b;
    b.Id("RIFF").U32(0).Id("WAVE");
    b.Id("fmt ").U32(16).U16(formatTag).U16(channels).U32(11025);
    b.U32(11025u * channels * bits / 8).U16(channels * bits / 8).U16(bits);
    return b;
}

inline Bytes DataChunk(const std::vector<int16_t>& samples) {
    Bytes b;
    b.Id("data").U32(static_cast<uint32_t>(samples.size() * 2)).Samples(samples);
    return b;
}

// A canonical mono 16-bit file: a 44-byte header and the samples.
inline std::vector<uint8_t> MonoWav(const std::vector<int16_t>& samples) {
    return Header().Append(DataChunk(samples)).data;
}

} // namespace wav_writer
