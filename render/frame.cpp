#include "render/frame.h"

#include "render/gl_state.h"
#include "render/model.h"
#include "render/transform.h"

#include <GL/gl.h>

namespace {

// A model's transform replaces the modelview matrix: the view lives on the projection stack.
void DrawModel(const Model& model) {
    if (model.loaded < 1) {
        return;
    }
    glLoadMatrixf(model.transform.m);
    glBindTexture(GL_TEXTURE_2D, model.textureId);
    glCallList(model.displayList);
}

// Unlit, a list draws in the white of full alpha it sets itself, and modulating a texel by
// white gives the texel: replacing the colour by the texel makes the same fragments without
// carrying the colour across the sky's pixels.
void DrawUnlit(const Model& model) {
    GLint textureMode = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    DrawModel(model);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
}

} // namespace

void SetFrameViewport(const PictureArea& area, const FrameLens& lens) {
    glViewport(area.x, area.y, area.width, area.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Perspective(lens.fieldOfViewY, lens.aspect, lens.nearPlane, lens.farPlane);
}

void SetUpFrameGl(const PictureArea& area, const FrameLens& lens) {
    glClearColor(0.18f, 0.36f, 0.72f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    SetFrameViewport(area, lens);
    SetGameDrawState();
    SetGameLight();
}

void DrawWorld(const WorldOrder& order) {
    bool lightOn = false;
    for (int i = 0; i < order.count; ++i) {
        const WorldModel& entry = order.models[i];
        // The light changes only between a lit and an unlit model, and always before the first.
        if (i == 0 || entry.lit != lightOn) {
            if (entry.lit) {
                glEnable(GL_LIGHTING);
            } else {
                glDisable(GL_LIGHTING);
            }
            lightOn = entry.lit;
        }
        if (entry.lit) {
            DrawModel(*entry.model);
        } else {
            DrawUnlit(*entry.model);
        }
    }
    if (!lightOn) {
        glEnable(GL_LIGHTING);
    }
}

void DrawFrame(const FrameCamera& camera, const FrameLayers& layers) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    LookAt(camera.eye, camera.lookAt, camera.up);
    glMatrixMode(GL_MODELVIEW);
    layers.drawWorld();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    layers.drawStrip();
}

void PresentFrame(WindowHandle* window) {
    WindowPresent(window);
}

const char* FrameRendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}
