#include "replay/digest.h"

#include <cstring>

void DigestBytes(Digest& digest, const void* bytes, std::size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint64_t h = digest.value;
    std::size_t i = 0;
    // Eight bytes are fetched at a time (megabytes of media go through here at start-up) and
    // folded in one by one, lowest address first, as the byte loop below does.
    for (; i + 8 <= count; i += 8) {
        uint8_t word[8];
        std::memcpy(word, p + i, sizeof word);
        for (const uint8_t byte : word) {
            h ^= byte;
            h *= 1099511628211ull;
        }
    }
    for (; i < count; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    digest.value = h;
}

void DigestU32(Digest& digest, uint32_t value) {
    // Split by shifts, so hosts of either byte order get the same digest.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    DigestBytes(digest, bytes, sizeof bytes);
}

void DigestU64(Digest& digest, uint64_t value) {
    // Low half first, which equals feeding eight little-endian bytes.
    DigestU32(digest, static_cast<uint32_t>(value));
    DigestU32(digest, static_cast<uint32_t>(value >> 32));
}

void DigestFloat(Digest& digest, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    DigestU32(digest, bits);
}
