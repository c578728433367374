// The HUD strip: one line of text rendered into a small 24-bit strip and drawn over every frame.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextFont;

struct HudSurface {
    TextFont* font;
    int32_t left, top, right, bottom;
    float rasterX, rasterY;
    uint8_t* bits;
    uint8_t* blank;
    uint32_t textColor;
    uint32_t backColor;
    // The text last handed to HudDrawText, cut to 63 characters: what the strip shows, for
    // callers and tests that have no pixels to look at.
    char text[64];
};

bool HudCreate(HudSurface& hud, int32_t left, int32_t top, int32_t right, int32_t bottom);
void HudClear(HudSurface& hud);
void HudDrawText(HudSurface& hud, const char* text);
void HudBlit(const HudSurface& hud);
void HudRelease(HudSurface& hud);

// Bytes of the strip's pixels at bits: bottom-up rows of 3 bytes a pixel, each row padded to a
// multiple of 4 bytes.
size_t HudPixelBytes(const HudSurface& hud);
