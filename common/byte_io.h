// The fixed-size numbers of binary files: a reader of little- and big-endian integers over a
// span of bytes that checks every read against the span's end, and a writer that appends them
// to a vector. Header-only and std-only, so the media generator shares it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A read position inside one span of bytes. A read that needs more than is left takes the
// bytes that are there, reads the missing ones as zeros, moves to the end and returns false:
// a cut-off or corrupt file can never lead a read outside its span.
struct ByteReader {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;

    std::size_t Remaining() const { return size - pos; }

    bool ReadBytes(void* out, std::size_t n) {
        const std::size_t available = n < Remaining() ? n : Remaining();
        if (available > 0) {
            std::memcpy(out, data + pos, available);
        }
        if (available < n) {
            std::memset(static_cast<uint8_t*>(out) + available, 0, n - available);
        }
        pos += available;
        return available == n;
    }

    // Steps over n bytes, or to the end when fewer are left.
    bool Skip(std::size_t n) {
        const std::size_t step = n < Remaining() ? n : Remaining();
        pos += step;
        return step == n;
    }

    // The next byte without moving; false at the end.
    bool Peek(uint8_t& value) const {
        if (pos >= size) {
            return false;
        }
        value = data[pos];
        return true;
    }

    bool ReadU8(uint8_t& value) {
        const bool ok = Peek(value);
        if (ok) {
            ++pos;
        } else {
            value = 0;
        }
        return ok;
    }

    bool ReadLe16(uint16_t& value) {
        uint8_t b[2];
        const bool ok = ReadBytes(b, sizeof b);
        value = static_cast<uint16_t>(b[0] | b[1] << 8);
        return ok;
    }

    bool ReadLe32(uint32_t& value) {
        uint8_t b[4];
        const bool ok = ReadBytes(b, sizeof b);
        value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        return ok;
    }

    bool ReadBe16(uint16_t& value) {
        uint8_t b[2];
        const bool ok = ReadBytes(b, sizeof b);
        value = static_cast<uint16_t>(b[0] << 8 | b[1]);
        return ok;
    }

    bool ReadBe32(uint32_t& value) {
        uint8_t b[4];
        const bool ok = ReadBytes(b, sizeof b);
        value = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                static_cast<uint32_t>(b[2]) << 8 | static_cast<uint32_t>(b[3]);
        return ok;
    }
};

inline void AppendLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

inline void AppendBe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

inline void AppendBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The characters of text without its terminating zero: a chunk id such as "RIFF".
inline void AppendChars(std::vector<uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}
