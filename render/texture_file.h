// Reads a texture's BMP file from disk into RGB rows, the way the texture cache loads it.
#pragma once

#include "platform/bitmap.h"

#include <cstddef>
#include <string>

// A bitmap file larger than this is refused without being read: the largest bitmap the loader
// accepts (4096 x 4096 at 32 bits) with room for every header and palette.
constexpr std::size_t kMaxBitmapFileBytes = (std::size_t{64} << 20) + (std::size_t{1} << 20);

enum class TextureFileRead {
    Loaded,
    CannotOpen, // missing, unreadable, or not a regular file (a FIFO, a device, a folder)
    TooLarge,   // over kMaxBitmapFileBytes, refused without being read
    Refused,    // not a bitmap the loader accepts
};

// Reads path into out; out is empty unless the bitmap loaded. After CannotOpen, openFault
// says why (the system's reason, or "not a regular file").
TextureFileRead ReadTextureFile(const char* path, BitmapPixels& out, std::string& openFault);

// ReadTextureFile's answer as loaded or not.
bool LoadTextureFile(const char* path, BitmapPixels& out);
