// Draws one line of text into a 24-bit blue-green-red pixel strip with bottom-up rows.
#pragma once

#include <cstdint>

struct TextFont;

// Opens the HUD font (a bold sans face from the system's fonts); nullptr when unavailable.
TextFont* TextFontOpen();
void TextFontClose(TextFont* font);

// Renders text with its top-left corner at the strip's top-left, white on opaque black cells,
// clipped to the width x height strip. rowBytes is the stride of a row.
void TextDraw(TextFont* font, const char* text, uint8_t* bgrBottomUp, int width, int height,
              int rowBytes);
