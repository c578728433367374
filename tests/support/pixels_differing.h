// Comparing pictures read back from GL as tightly packed RGB bytes: how many pixels differ, and
// a digest of what was shown. Pictures are compared hundreds of times a test and nearly always
// match, so the whole buffers are compared at once first; under a sanitizer every load of a
// per-byte loop is checked on its own, which made these loops most of the GL tests' time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Pixels (three bytes each) that differ between two pictures; where one is longer, only the
// pixels both have are compared.
inline int RgbPixelsDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const std::size_t both = (a.size() < b.size() ? a.size() : b.size()) / 3 * 3;
    if (both == 0 || std::memcmp(a.data(), b.data(), both) == 0) {
        return 0;
    }
    int differing = 0;
    for (std::size_t i = 0; i < both; i += 3) {
        differing += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    }
    return differing;
}

// FNV-1a over the bytes, carried on from hash; read eight bytes a load, with the same result as
// byte by byte.
inline uint64_t Fnv1aDigest(uint64_t hash, const std::vector<uint8_t>& bytes) {
    constexpr uint64_t kPrime = 1099511628211ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint8_t eight[8];
        std::memcpy(eight, bytes.data() + i, sizeof eight);
        for (uint8_t b : eight) {
            hash = (hash ^ b) * kPrime;
        }
    }
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ bytes[i]) * kPrime;
    }
    return hash;
}
