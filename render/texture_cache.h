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

// Whether every texel of a cached texture has full alpha, so that blending it over anything
// gives the texel itself. Texture 0 (none) has no texels and is opaque; a name the cache did
// not make is not.
bool TextureIsOpaque(uint32_t id);

// The texel size of a cached texture; false for a name the cache did not make.
bool TextureSize(uint32_t id, int* width, int* height);

// Has a texture minified with the filter it is magnified with; the texture bound before stays
// bound. Only for a texture that is never shown minified: there the minification filter is
// never used, and with one filter the renderer need not work out every pixel's level of detail
// to choose.
void MinifyAsMagnified(uint32_t id);

// Gives a texture back the minification filter every cached texture is made with; the texture
// bound before stays bound. For a texture that can now be shown minified.
void MinifyAsLoaded(uint32_t id);

// For tests: the cache record and the number of entries in use.
const TextureCache& TextureCacheState();
int32_t TextureCacheCount();
