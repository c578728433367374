/*
 * Sets GL state that persists in the current context and that the models' display lists later draw
 * under, so a new context needs both functions called again.
 */
#include "render/gl_state.h"

#include <GL/gl.h>

void SetGameDrawState() {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Used by display lists that enable GL_BLEND: a fragment of alpha 0.25 adds a quarter of its
    // colour to three quarters of what is behind it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

void SetGameLight() {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    const GLfloat ambient[4] = {0.5f, 0.4f, 0.5f, 1.0f};
    // GL starts every light but GL_LIGHT0 with black diffuse, so light 1 would add only ambient
    // without this.
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The final 1 makes this a point, not a direction, so the angle of light varies from vertex to
    // vertex.
    const GLfloat position[4] = {-1500.0f, 2000.0f, -250.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
}
