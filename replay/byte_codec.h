// The recording's numbers as bytes: little-endian words, unsigned LEB128 varints and float bits,
// appended to a buffer or taken from a bounded span that never reads past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

void PutByte(std::vector<uint8_t>& out, uint8_t value);
void PutU16(std::vector<uint8_t>& out, uint16_t value);
void PutU32(std::vector<uint8_t>& out, uint32_t value);
void PutU64(std::vector<uint8_t>& out, uint64_t value);
// Seven bits a byte, low bits first, the top bit set on every byte but the last: 1 to 5 bytes.
void PutVarint(std::vector<uint8_t>& out, uint32_t value);
// The float's own bits, so every value (negative zero and NaNs included) comes back exactly.
void PutFloat(std::vector<uint8_t>& out, float value);

struct ByteSpan {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};

// Each takes a value from the span and moves past it; false (the span unmoved) when the span
// ends first. TakeVarint is also false for a number longer than 5 bytes or above 2^32 - 1.
bool TakeByte(ByteSpan& span, uint8_t& value);
bool TakeU16(ByteSpan& span, uint16_t& value);
bool TakeU32(ByteSpan& span, uint32_t& value);
bool TakeU64(ByteSpan& span, uint64_t& value);
bool TakeVarint(ByteSpan& span, uint32_t& value);
bool TakeFloat(ByteSpan& span, float& value);
bool TakeBytes(ByteSpan& span, uint8_t* out, std::size_t count);

inline bool SpanDone(const ByteSpan& span) {
    return span.at >= span.size;
}
