/*
 * Decides whether a frame has to be drawn by comparing the game's camera, model transforms and HUD
 * pixels with a stored copy of those last accepted for drawing. A difference, or a pending redraw
 * request, replaces the copy and clears the request in the same call, so the caller must go on to
 * draw after a true answer. The first call answers true because the request starts out set.
 */
#include "shell/frame_skip.h"

#include "game/game.h"
#include "hud/hud.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Everything a drawn frame depends on that can change while the game runs. The projection,
// the light, the GL state and the models' geometry and textures are fixed after start-up.
struct FrameInputs {
    Vec3 eye, lookAt, up;
    bool modelDrawn[kModelSlots];
    Matrix4 transforms[kModelSlots];
    std::vector<uint8_t> hudPixels;
};

FrameInputs g_lastDrawn{};
bool g_redrawWanted = true;

// A surface without pixels counts as zero bytes, which keeps a null pointer away from the
// comparison and makes the stored copy empty.
std::size_t HudBytesShown(const HudSurface& hud) {
    return hud.bits != nullptr ? HudPixelBytes(hud) : 0;
}

// Bit for bit, not ==: the same bits always draw the same picture, while == takes -0 for 0.
bool SameFloats(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &a[i], sizeof x);
        std::memcpy(&y, &b[i], sizeof y);
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool SameVec(const Vec3& a, const Vec3& b) {
    const float fa[3] = {a.x, a.y, a.z};
    const float fb[3] = {b.x, b.y, b.z};
    return SameFloats(fa, fb, 3);
}

bool SameInputs(const FrameInputs& last, const Game& game) {
    if (!SameVec(last.eye, game.eye) || !SameVec(last.lookAt, game.lookAt) ||
        !SameVec(last.up, game.up)) {
        return false;
    }
    // The transform of a model that is not drawn is ignored, so it may move without causing a
    // redraw; a change of its drawn flag does cause one.
    for (int slot = 0; slot < kModelSlots; ++slot) {
        const Model& model = game.models[slot];
        const bool drawn = model.loaded >= 1;
        if (last.modelDrawn[slot] != drawn) {
            return false;
        }
        if (drawn && !SameFloats(last.transforms[slot].m, model.transform.m, 16)) {
            return false;
        }
    }
    const std::size_t hudBytes = HudBytesShown(game.hud);
    // The sizes are compared first, so memcmp never reads past the shorter buffer.
    return last.hudPixels.size() == hudBytes &&
           (hudBytes == 0 || std::memcmp(last.hudPixels.data(), game.hud.bits, hudBytes) == 0);
}

void Remember(FrameInputs& last, const Game& game) {
    last.eye = game.eye;
    last.lookAt = game.lookAt;
    last.up = game.up;
    for (int slot = 0; slot < kModelSlots; ++slot) {
        last.modelDrawn[slot] = game.models[slot].loaded >= 1;
        last.transforms[slot] = game.models[slot].transform;
    }
    const std::size_t hudBytes = HudBytesShown(game.hud);
    last.hudPixels.assign(game.hud.bits, game.hud.bits + hudBytes);
}

} // namespace

bool FrameNeedsDrawing(const Game& game) {
    if (!g_redrawWanted && SameInputs(g_lastDrawn, game)) {
        return false;
    }
    g_redrawWanted = false;
    Remember(g_lastDrawn, game);
    return true;
}

void RedrawNextFrame() {
    g_redrawWanted = true;
}
