// Writes small BMP files in memory, so the bitmap and texture tests make their own fixtures.
#pragma once

#include "common/byte_io.h"

#include <cstdint>
#include <vector>

namespace bmp_writer {

// The file and info headers of an uncompressed BMP. A negative height stores the top row first.
inline std::vector<uint8_t> Headers(int32_t width, int32_t height, int bitsPerPixel,
                                    uint32_t paletteColors, uint32_t pixelBytes) {
    const uint32_t offset = 14 + 40 + 4 * paletteColors;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    AppendLe32(out, offset + pixelBytes);
    AppendLe32(out, 0);
    AppendLe32(out, offset);
    AppendLe32(out, 40);
    AppendLe32(out, static_cast<uint32_t>(width));
    AppendLe32(out, static_cast<uint32_t>(height));
    AppendLe16(out, 1);
    AppendLe16(out, static_cast<uint16_t>(bitsPerPixel));
    AppendLe32(out, 0); // BI_RGB
    AppendLe32(out, pixelBytes);
    AppendLe32(out, 2835);
    AppendLe32(out, 2835);
    AppendLe32(out, paletteColors);
    AppendLe32(out, 0);
    return out;
}

inline uint32_t RowBytes(int32_t width, int bitsPerPixel) {
    return ((static_cast<uint32_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// A 24-bit BMP of rgb (R, G, B per pixel, top row first), stored bottom row first unless
// topDown is set, with each row padded to four bytes.
inline std::vector<uint8_t> Bmp24(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                                  bool topDown = false) {
    const uint32_t rowBytes = RowBytes(width, 24);
    std::vector<uint8_t> out =
        Headers(width, topDown ? -height : height, 24, 0, rowBytes * static_cast<uint32_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        const int32_t y = topDown ? row : height - 1 - row;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[3 * static_cast<size_t>(y * width + x)];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

// An 8-bit paletted BMP: palette holds R, G, B per colour, indices one byte per pixel, top
// row first.
inline std::vector<uint8_t> Bmp8(int32_t width, int32_t height, const std::vector<uint8_t>& palette,
                                 const std::vector<uint8_t>& indices) {
    const uint32_t colors = static_cast<uint32_t>(palette.size() / 3);
    const uint32_t rowBytes = RowBytes(width, 8);
    std::vector<uint8_t> out =
        Headers(width, height, 8, colors, rowBytes * static_cast<uint32_t>(height));
    for (uint32_t c = 0; c < colors; ++c) {
        out.push_back(palette[3 * c + 2]);
        out.push_back(palette[3 * c + 1]);
        out.push_back(palette[3 * c]);
        out.push_back(0);
    }
    for (int32_t row = height - 1; row >= 0; --row) {
        for (int32_t x = 0; x < width; ++x) {
            out.push_back(indices[static_cast<size_t>(row * width + x)]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width); pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

} // namespace bmp_writer
