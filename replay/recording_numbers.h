// The numbers of a recording beyond the fixed-size ones of common/byte_io.h: unsigned LEB128
// varints, 64-bit words and the bits of 32-bit floats, read through the same bounded reader.
#pragma once

#include "common/byte_io.h"

#include <cstdint>
#include <vector>

// Seven bits a byte, low bits first, the top bit set on every byte but the last: 1 to 5 bytes.
void AppendVarint(std::vector<uint8_t>& out, uint32_t value);
void AppendLe64(std::vector<uint8_t>& out, uint64_t value);
// The float's own bits, so every value (negative zero and NaNs included) comes back exactly.
void AppendFloatBits(std::vector<uint8_t>& out, float value);

// False for a varint cut off by the end or longer than 5 bytes or above 2^32 - 1; the reader
// has then moved, but nothing read after a false is used.
bool ReadVarint(ByteReader& reader, uint32_t& value);
bool ReadLe64(ByteReader& reader, uint64_t& value);
bool ReadFloatBits(ByteReader& reader, float& value);
