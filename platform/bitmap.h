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

// Loads BMP bytes held in memory (every variant the platform's reader takes: 1 to 32 bits,
// palettes, RLE, bit fields). False for bytes that are not such a bitmap or one with a side
// over maxSide (the fuzzer lowers it); out is then empty.
bool LoadBitmapRgbFromMemory(const void* data, std::size_t size, BitmapPixels& out,
                             int32_t maxSide = kMaxBitmapSide);
