/*
 * Turns numbers into bytes appended to a vector and takes them back through a cursor in a
 * ByteSpan. The fixed-width calls share one little-endian pair that works by shifts, so the host's
 * byte order does not matter, and floats travel as their 32 raw bits. Each Take function checks
 * the length first and moves span.at only on success, so a failed take can be followed by another
 * attempt at the same place.
 */
#include "replay/byte_codec.h"

#include <cstring>

namespace {

void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

bool TakeLittleEndian(ByteSpan& span, uint64_t& value, int bytes) {
    // Subtracting keeps the test free of overflow for a large count, but it relies on span.at
    // never being beyond span.size.
    if (span.size - span.at < static_cast<std::size_t>(bytes)) {
        return false;
    }
    value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<uint64_t>(span.data[span.at + i]) << (8 * i);
    }
    span.at += static_cast<std::size_t>(bytes);
    return true;
}

} // namespace

void PutByte(std::vector<uint8_t>& out, uint8_t value) {
    out.push_back(value);
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    PutLittleEndian(out, value, 2);
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutLittleEndian(out, value, 4);
}

void PutU64(std::vector<uint8_t>& out, uint64_t value) {
    PutLittleEndian(out, value, 8);
}

void PutVarint(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        // The cast keeps the low eight bits and the OR marks that more follow: 300 goes out as
        // 0xAC, then 0x02.
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

void PutFloat(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

bool TakeByte(ByteSpan& span, uint8_t& value) {
    if (SpanDone(span)) {
        return false;
    }
    value = span.data[span.at++];
    return true;
}

bool TakeU16(ByteSpan& span, uint16_t& value) {
    uint64_t wide = 0;
    if (!TakeLittleEndian(span, wide, 2)) {
        return false;
    }
    value = static_cast<uint16_t>(wide);
    return true;
}

bool TakeU32(ByteSpan& span, uint32_t& value) {
    uint64_t wide = 0;
    if (!TakeLittleEndian(span, wide, 4)) {
        return false;
    }
    value = static_cast<uint32_t>(wide);
    return true;
}

bool TakeU64(ByteSpan& span, uint64_t& value) {
    return TakeLittleEndian(span, value, 8);
}

bool TakeVarint(ByteSpan& span, uint32_t& value) {
    // Five groups of seven bits reach bit 34, so 64 bits hold them all and the check against
    // 0xFFFFFFFF sees an overflow instead of losing it.
    uint64_t result = 0;
    // A cursor of its own leaves the span unmoved on every failing return.
    std::size_t at = span.at;
    for (int i = 0; i < 5; ++i) {
        if (at >= span.size) {
            return false;
        }
        const uint8_t byte = span.data[at++];
        result |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            if (result > 0xFFFFFFFFu) {
                return false;
            }
            value = static_cast<uint32_t>(result);
            span.at = at;
            return true;
        }
    }
    return false;
}

bool TakeFloat(ByteSpan& span, float& value) {
    uint32_t bits = 0;
    if (!TakeU32(span, bits)) {
        return false;
    }
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool TakeBytes(ByteSpan& span, uint8_t* out, std::size_t count) {
    if (span.size - span.at < count) {
        return false;
    }
    std::memcpy(out, span.data + span.at, count);
    span.at += count;
    return true;
}
