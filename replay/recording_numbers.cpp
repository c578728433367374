/*
 * Turns numbers into a recording's bytes and back, with wider values built from 32-bit words, low
 * word first, so both directions must keep the same order.
 */
#include "replay/recording_numbers.h"

#include <cstring>

// 300 (0x12C) goes out as 0xAC, then 0x02; zero still gives one byte.
void AppendVarint(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

void AppendLe64(std::vector<uint8_t>& out, uint64_t value) {
    AppendLe32(out, static_cast<uint32_t>(value));
    AppendLe32(out, static_cast<uint32_t>(value >> 32));
}

void AppendFloatBits(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLe32(out, bits);
}

bool ReadVarint(ByteReader& reader, uint32_t& value) {
    uint64_t result = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t byte = 0;
        if (!reader.ReadU8(byte)) {
            return false;
        }
        // Kept in 64 bits because the fifth byte shifts by 28 and can reach bit 34; in 32 bits the
        // excess would vanish before the range check.
        result |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            value = static_cast<uint32_t>(result);
            return result <= 0xFFFFFFFFu;
        }
    }
    return false;
}

bool ReadLe64(ByteReader& reader, uint64_t& value) {
    uint32_t low = 0, high = 0;
    const bool ok = reader.ReadLe32(low) && reader.ReadLe32(high);
    value = static_cast<uint64_t>(high) << 32 | low;
    return ok;
}

bool ReadFloatBits(ByteReader& reader, float& value) {
    uint32_t bits = 0;
    const bool ok = reader.ReadLe32(bits);
    std::memcpy(&value, &bits, sizeof value);
    return ok;
}
