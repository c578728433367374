// Reads BMP files into plain 8-bit RGB rows, top row first, for the texture cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Larger bitmaps are refused before any pixel memory is allocated.
constexpr int32_t kMaxBitmapSide = 4096;

struct BitmapPixels {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> rgb; // width * height * 3 bytes: R, G, B per pixel, top row first
};

// Loads a BMP file (every variant the platform's reader takes: 1 to 32 bits, palettes, RLE,
// bit fields). False for a missing, unreadable or oversized file; out is then empty.
bool LoadBitmapRgb(const char* path, BitmapPixels& out);

// The same from BMP bytes in memory; maxSide lowers the size limit (the fuzzer uses that).
bool LoadBitmapRgbFromMemory(const void* data, std::size_t size, BitmapPixels& out,
                             int32_t maxSide = kMaxBitmapSide);
