#include "render/texture_cache.h"

#include "common/show_error.h"
#include "platform/bitmap.h"
#include "render/alpha_rule.h"
#include "render/texture_file.h"

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr GLint kLoadedMinFilter = GL_LINEAR;

TextureCache g_cache;
// Entries fill in order and are never reused; this is also the index of the next one. A
// failed load leaves its name in this entry without advancing, so asking again for the same
// missing file finds it and returns 0 without a second message.
int32_t g_textureCount = 0;

// What the draw rules need to know of each entry's texels, kept beside the cache record.
struct TexelFacts {
    bool opaque; // every texel's alpha is full
    int width;
    int height;
};
TexelFacts g_facts[kTextureCacheEntries];

// Two texels at a time: one memory access for two alphas.
bool EveryTexelOpaque(const uint8_t* rgba, size_t pixelCount) {
    size_t i = 0;
    for (; i + 2 <= pixelCount; i += 2) {
        uint8_t pair[8];
        std::memcpy(pair, rgba + 4 * i, sizeof pair);
        if (pair[3] != 255 || pair[7] != 255) {
            return false;
        }
    }
    return i == pixelCount || rgba[4 * i + 3] == 255;
}

const TexelFacts* FactsOf(uint32_t id) {
    for (int i = 0; i < g_textureCount; ++i) {
        if (g_cache.entries[i].id == id) {
            return &g_facts[i];
        }
    }
    return nullptr;
}

void CopyName(char* out, const char* name) {
    std::strncpy(out, name, kMaxPath - 1);
    out[kMaxPath - 1] = '\0';
}

GLint InternalFormat(int32_t mode, bool highQuality) {
    if (mode == 0) {
        return highQuality ? GL_RGB : GL_R3_G3_B2;
    }
    return highQuality ? GL_RGBA : GL_RGBA2;
}

} // namespace

void TextureCacheInit() {
    g_cache.highQuality = 0;
    g_textureCount = 0;
    for (TextureEntry& entry : g_cache.entries) {
        entry.name[0] = '\0';
        entry.id = 0;
    }
}

uint32_t LoadTexture(const char* name, int32_t mode) {
    // The first request decides the mode; later requests for the same name share its texture.
    for (const TextureEntry& entry : g_cache.entries) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry.id;
        }
    }
    // Every box names the whole path, so the player sees which media folder was looked in.
    const std::string mediaPath = MediaPath(name);
    const char* path = mediaPath.c_str();
    // The game names six textures at most; a name beyond the table is refused like a file
    // that cannot be read, and nothing is written outside it.
    if (g_textureCount >= kTextureCacheEntries) {
        ShowError("Unable to load the texture file:", path);
        return 0;
    }
    TextureEntry& entry = g_cache.entries[g_textureCount];
    CopyName(entry.name, name);

    BitmapPixels bitmap;
    std::string openFault;
    const TextureFileRead read = ReadTextureFile(path, bitmap, openFault);
    if (read == TextureFileRead::CannotOpen) {
        ShowError("Unable to load the texture file:", (mediaPath + " (" + openFault + ")").c_str());
        return 0;
    }
    if (read == TextureFileRead::TooLarge) {
        ShowError("Unable to load the texture file: file too large:", path);
        return 0;
    }
    if (read != TextureFileRead::Loaded) {
        ShowError("Unable to load the texture file:", path);
        return 0;
    }
    const size_t pixelCount =
        static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    std::unique_ptr<uint8_t[]> texels(new (std::nothrow) uint8_t[pixelCount * 4]);
    if (texels == nullptr) {
        ShowError("Unable to load the texture file:", path);
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    entry.id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    ApplyAlphaRule(bitmap.rgb.data(), pixelCount, mode, texels.get());
    g_facts[g_textureCount] = {EveryTexelOpaque(texels.get(), pixelCount), bitmap.width,
                               bitmap.height};
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(mode, g_cache.highQuality != 0), bitmap.width,
                 bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kLoadedMinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    ++g_textureCount;
    return entry.id;
}

uint32_t TextureCacheClear() {
    for (TextureEntry& entry : g_cache.entries) {
        if (entry.id != 0) {
            const GLuint id = entry.id;
            glDeleteTextures(1, &id);
        }
        entry.name[0] = '\0';
        entry.id = 0;
    }
    return glGetError();
}

bool TextureIsOpaque(uint32_t id) {
    if (id == 0) {
        return true;
    }
    const TexelFacts* facts = FactsOf(id);
    return facts != nullptr && facts->opaque;
}

bool TextureSize(uint32_t id, int* width, int* height) {
    const TexelFacts* facts = id != 0 ? FactsOf(id) : nullptr;
    if (facts == nullptr) {
        return false;
    }
    *width = facts->width;
    *height = facts->height;
    return true;
}

void MinifyAsMagnified(uint32_t id) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint magnify = GL_NEAREST;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, magnify);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void MinifyAsLoaded(uint32_t id) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kLoadedMinFilter);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

const TextureCache& TextureCacheState() {
    return g_cache;
}

int32_t TextureCacheCount() {
    return g_textureCount;
}
