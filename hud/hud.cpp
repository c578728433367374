#include "hud/hud.h"

#include "platform/picture_size.h"
#include "platform/text.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr uint32_t kBlack = 0x00000000u;

int32_t Width(const HudSurface& hud) {
    return hud.right - hud.left;
}

int32_t Height(const HudSurface& hud) {
    return hud.bottom - hud.top;
}

// Rows start on 4-byte boundaries, matching GL's default unpack alignment; for the 160-pixel
// strip a row is exactly 480 bytes.
int32_t RowBytes(const HudSurface& hud) {
    return (Width(hud) * 3 + 3) & ~3;
}

} // namespace

size_t HudPixelBytes(const HudSurface& hud) {
    return static_cast<size_t>(RowBytes(hud)) * static_cast<size_t>(Height(hud));
}

bool HudCreate(HudSurface& hud, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    HudRelease(hud);
    hud.left = left;
    hud.top = top;
    hud.right = right;
    hud.bottom = bottom;
    // Worked out in double and stored as float: for the strip at (0, 450)-(160, 480) this is
    // exactly (-1, -1), and a raster position a hair outside the clip volume draws nothing.
    hud.rasterX = static_cast<float>(left / static_cast<double>(kPictureWidth) * 2.0 - 1.0);
    hud.rasterY = static_cast<float>(1.0 - bottom / static_cast<double>(kPictureHeight) * 2.0);
    hud.textColor = kWhite;
    hud.backColor = kBlack;
    hud.text[0] = '\0';
    // A strip of no pixels, or one too large to address, is kept without pixels: it draws
    // nothing, and its texts are still remembered.
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        return false;
    }
    const size_t bytes = HudPixelBytes(hud);
    hud.bits = static_cast<uint8_t*>(std::calloc(bytes, 1));
    hud.blank = static_cast<uint8_t*>(std::malloc(bytes));
    if (hud.bits != nullptr && hud.blank != nullptr) {
        std::memcpy(hud.blank, hud.bits, bytes);
    }
    hud.font = TextFontOpen();
    return hud.bits != nullptr;
}

void HudClear(HudSurface& hud) {
    if (hud.bits != nullptr && hud.blank != nullptr) {
        std::memcpy(hud.bits, hud.blank, HudPixelBytes(hud));
    }
}

void HudDrawText(HudSurface& hud, const char* text) {
    if (text == nullptr) {
        return;
    }
    std::strncpy(hud.text, text, sizeof hud.text - 1);
    hud.text[sizeof hud.text - 1] = '\0';
    if (hud.bits == nullptr) {
        return;
    }
    TextDraw(hud.font, text, hud.bits, Width(hud), Height(hud), RowBytes(hud));
}

void HudBlit(const HudSurface& hud) {
    if (hud.bits == nullptr) {
        return;
    }
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The modelview matrix is not saved: every model loads its own matrix before it is drawn.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(hud.rasterX, hud.rasterY);
    // Bottom-up rows are the order in which glDrawPixels fills upward from the raster
    // position, so the text comes out upright.
    glDrawPixels(Width(hud), Height(hud), GL_BGR, GL_UNSIGNED_BYTE, hud.bits);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void HudRelease(HudSurface& hud) {
    TextFontClose(hud.font);
    hud.font = nullptr;
    std::free(hud.bits);
    hud.bits = nullptr;
    std::free(hud.blank);
    hud.blank = nullptr;
}
