#include "platform/bitmap.h"

#include <SDL.h>

#include <cstring>
#include <new>

namespace {

// SDL allocates the whole surface from the header before it reads a pixel, so a hostile
// header could ask for gigabytes; the size is checked here first, read with SDL's own
// little-endian readers. A file too short to hold its size is refused as well.
bool HeaderSizeAcceptable(SDL_RWops* rw, int32_t maxSide) {
    const Sint64 start = SDL_RWtell(rw);
    const Sint64 length = start < 0 ? -1 : SDL_RWsize(rw) - start;
    // The info header starts 14 bytes in with its own size, which tells the old OS/2 header
    // (12 bytes, unsigned 16-bit sides) from the later ones (signed 32-bit sides).
    if (length < 18 || SDL_RWseek(rw, start + 14, RW_SEEK_SET) < 0) {
        return false;
    }
    const bool coreHeader = SDL_ReadLE32(rw) == 12;
    bool acceptable = false;
    if (length >= (coreHeader ? 22 : 26)) {
        int64_t width;
        int64_t height;
        if (coreHeader) {
            width = SDL_ReadLE16(rw);
            height = SDL_ReadLE16(rw);
        } else {
            width = static_cast<int32_t>(SDL_ReadLE32(rw));
            height = static_cast<int32_t>(SDL_ReadLE32(rw));
        }
        acceptable = width >= 0 && width <= maxSide && height >= -maxSide && height <= maxSide;
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return acceptable;
}

bool LoadFromRw(SDL_RWops* rw, BitmapPixels& out, int32_t maxSide) {
    out.width = 0;
    out.height = 0;
    out.rgb.clear();
    if (rw == nullptr) {
        return false;
    }
    if (!HeaderSizeAcceptable(rw, maxSide)) {
        SDL_RWclose(rw);
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        return false;
    }
    bool ok = rgb->w >= 0 && rgb->h >= 0 && rgb->w <= maxSide && rgb->h <= maxSide;
    if (ok) {
        const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
        out.width = rgb->w;
        out.height = rgb->h;
        // A bitmap this size is legal but the memory may still not be there: that is a failed
        // load, not an exception leaving the module.
        try {
            out.rgb.resize(rowBytes * static_cast<size_t>(rgb->h));
        } catch (const std::bad_alloc&) {
            out.width = out.height = 0;
            SDL_FreeSurface(rgb);
            return false;
        }
        SDL_LockSurface(rgb);
        // Surface rows are padded to the pitch; ours are packed.
        const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
        for (int y = 0; y < rgb->h; ++y) {
            std::memcpy(out.rgb.data() + rowBytes * static_cast<size_t>(y),
                        pixels + static_cast<size_t>(rgb->pitch) * static_cast<size_t>(y),
                        rowBytes);
        }
        SDL_UnlockSurface(rgb);
    }
    SDL_FreeSurface(rgb);
    return ok;
}

} // namespace

bool LoadBitmapRgbFromMemory(const void* data, std::size_t size, BitmapPixels& out,
                             int32_t maxSide) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        out = BitmapPixels{};
        return false;
    }
    return LoadFromRw(SDL_RWFromConstMem(data, static_cast<int>(size)), out, maxSide);
}
