#include "platform/text.h"

#include <SDL_ttf.h>

#include <cstring>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The widest score line, "RED: 10   BLUE: 10", is 154 pixels at this size and 168 at the next:
// it fits the 160-pixel strip, and a line of 18 rows stays inside the strip's 30.
constexpr int kFontPoints = 15;

} // namespace

struct TextFont {
    TTF_Font* ttf;
};

TextFont* TextFontOpen() {
    if (TTF_Init() != 0) {
        return nullptr;
    }
    TTF_Font* ttf = TTF_OpenFont(kFontFile, kFontPoints);
    if (ttf == nullptr) {
        TTF_Quit();
        return nullptr;
    }
    TextFont* font = new TextFont;
    font->ttf = ttf;
    return font;
}

void TextFontClose(TextFont* font) {
    if (font == nullptr) {
        return;
    }
    TTF_CloseFont(font->ttf);
    delete font;
    // TTF_Init and TTF_Quit count, so every open font holds the library once.
    TTF_Quit();
}

void TextDraw(TextFont* font, const char* text, uint8_t* bgrBottomUp, int width, int height,
              int rowBytes) {
    if (font == nullptr || text == nullptr || text[0] == '\0' || bgrBottomUp == nullptr ||
        width <= 0 || height <= 0 || rowBytes < width * 3) {
        return;
    }
    const SDL_Color white = {255, 255, 255, 255};
    const SDL_Color black = {0, 0, 0, 255};
    // Shaded rendering fills every cell of the text opaquely with the background, as the strip
    // expects: a new text paints over exactly the cells it covers.
    SDL_Surface* surface = TTF_RenderText_Shaded(font->ttf, text, white, black);
    if (surface == nullptr) {
        return;
    }
    const SDL_Palette* palette = surface->format->palette;
    if (surface->format->BytesPerPixel != 1 || palette == nullptr) {
        SDL_FreeSurface(surface);
        return;
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    const int columns = surface->w < width ? surface->w : width;
    const int rows = surface->h < height ? surface->h : height;
    const uint8_t* source = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* in = source + row * surface->pitch;
        // The strip's rows are stored bottom row first, so its top row is the last in memory.
        uint8_t* out = bgrBottomUp + (height - 1 - row) * rowBytes;
        for (int column = 0; column < columns; ++column) {
            const int index = in[column];
            const SDL_Color colour =
                index < palette->ncolors ? palette->colors[index] : palette->colors[0];
            out[column * 3 + 0] = colour.b;
            out[column * 3 + 1] = colour.g;
            out[column * 3 + 2] = colour.r;
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
}
