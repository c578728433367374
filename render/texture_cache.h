// The texture cache: bitmap files from the media folder become GL textures, each file once.
#pragma once

#include <cstdint>

void TextureCacheInit();

// Returns the GL texture of the named bitmap made with the alpha rule of mode, 0 on failure.
uint32_t LoadTexture(const char* name, int32_t mode);

// Deletes every cached texture; returns the GL error read at the end.
uint32_t TextureCacheClear();
