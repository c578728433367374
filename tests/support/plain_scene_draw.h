// The scene as the plain order and state draw it, for tests that hold the game's draw to the
// same pixels: the sky first and unlit, then the field, ball, opponent and the two shadows
// lit; every model that has an alpha mode blended, and every texture minified linearly.
#pragma once

#include "game/game.h"

#include <GL/gl.h>

#include <initializer_list>

namespace plain_scene {

inline void DrawModel(const Model& model) {
    if (model.loaded < 1) {
        return;
    }
    glLoadMatrixf(model.transform.m);
    glBindTexture(GL_TEXTURE_2D, model.textureId);
    GLint minify = GL_LINEAR;
    if (model.textureId != 0) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    if (model.alphaMode != 0) {
        glEnable(GL_BLEND);
    }
    glCallList(model.displayList);
    glDisable(GL_BLEND);
    if (model.textureId != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    }
}

// Optionally draws more right after the sky (a part the sky leaves out, say).
inline void DrawScene(const Game& game, void (*afterSky)() = nullptr) {
    glDisable(GL_LIGHTING);
    DrawModel(game.models[kSlotSky]);
    if (afterSky != nullptr) {
        afterSky();
    }
    glEnable(GL_LIGHTING);
    for (int slot : {kSlotField, kSlotBall, kSlotOpponent, kSlotCraftShadow, kSlotBallShadow}) {
        DrawModel(game.models[slot]);
    }
}

// The game's scene in the plain order: a frame's world (FrameLayers) for render/frame.h.
inline void DrawGameScene() {
    DrawScene(g_game);
}

} // namespace plain_scene
