// A 64-bit digest (FNV-1a) of bytes fed in order: enough to tell one match state or one set of
// media files from another, not a protection against anyone forging one.
#pragma once

#include <cstddef>
#include <cstdint>

struct Digest {
    uint64_t value = 14695981039346656037ull;
};

void DigestBytes(Digest& digest, const void* bytes, std::size_t count);
void DigestU32(Digest& digest, uint32_t value);
void DigestU64(Digest& digest, uint64_t value);
// The float's bits, so that -0 and 0 differ as they may in what follows from them.
void DigestFloat(Digest& digest, float value);
