// The texture cache: bitmap files from the media folder become GL textures, each file once.
#pragma once

#include "common/media_path.h"

#include <cstdint>

constexpr int kTextureCacheEntries = 255;

struct TextureEntry {
    char name[kMaxPath]; // empty = free
    uint32_t id;         // GL texture name, 0 = none
};

struct TextureCache {
    uint8_t highQuality; // set: 8 bits per channel; clear: GL_R3_G3_B2 and GL_RGBA2
    TextureEntry entries[kTextureCacheEntries];
};

void TextureCacheInit();

// Returns the GL texture of the named bitmap made with the alpha rule of mode, 0 on failure.
uint32_t LoadTexture(const char* name, int32_t mode);

// Deletes every cached texture; returns the GL error read at the end.
uint32_t TextureCacheClear();

// For tests: the cache record and the number of entries in use.
const TextureCache& TextureCacheState();
int32_t TextureCacheCount();
