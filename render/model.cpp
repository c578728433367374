#include "render/model.h"

#include "render/a3f_loader.h"
#include "render/texture_cache.h"

#include <GL/gl.h>

namespace {

// The display-list name the next compiled model receives; 0 until the first model reserves
// the block of names that every later model takes its name from.
uint32_t g_nextDisplayList = 0;
// One past the last name of the reserved block. The game loads six models; a thousand-and-
// first would reserve a fresh block rather than take names GL may have given to others.
uint32_t g_displayListBlockEnd = 0;

constexpr GLsizei kDisplayListBlock = 1000;

void CompileDisplayList(Model& model) {
    glNewList(model.displayList, GL_COMPILE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // A see-through material blends even without an alpha rule; its texture was already made
    // opaque by the mode it had when the texture was loaded.
    if (model.diffuse[3] < 1.0f && model.alphaMode == 0) {
        model.alphaMode = 1;
    }
    const bool blends = ModelBlends(model);
    if (blends) {
        glEnable(GL_BLEND);
    }
    const bool textured = model.textureId != 0;
    const bool withNormals = model.hasNormals != 0;
    glBegin(GL_TRIANGLES);
    for (uint32_t f = 0; f < model.faceCount; ++f) {
        const Face& face = model.faces[f];
        // The loader refuses such faces; a whole face is skipped so that a hand-made model
        // neither reads past the array nor shifts the vertices of the triangles after it.
        if (face.index[0] >= model.vertexCount || face.index[1] >= model.vertexCount ||
            face.index[2] >= model.vertexCount) {
            continue;
        }
        for (uint32_t index : face.index) {
            const Vertex& v = model.vertices[index];
            if (textured) {
                glTexCoord2f(v.texCoord[0], v.texCoord[1]);
            }
            if (withNormals) {
                glNormal3f(v.normal.x, v.normal.y, v.normal.z);
            }
            glVertex3f(v.position.x, v.position.y, v.position.z);
        }
    }
    glEnd();
    if (blends) {
        glDisable(GL_BLEND);
    }
    glEndList();
}

} // namespace

bool ModelBlends(const Model& model) {
    if (model.alphaMode == 0) {
        return false;
    }
    // Every fragment is white (unlit) or lit with the shell's one material, whose alpha is 1,
    // times the texel: with no see-through texel, blending puts the fragment down as it is,
    // and is left out. A see-through material keeps it, as its maker asked for.
    return model.diffuse[3] < 1.0f || !TextureIsOpaque(model.textureId);
}

void InitModel(Model& model) {
    SetIdentity(model.transform);
    model.motion = Vec3{0.0f, 0.0f, 0.0f};
    model.boundsMin = Vec3{0.0f, 0.0f, 0.0f};
    model.boundsMax = Vec3{0.0f, 0.0f, 0.0f};
    model.faces = nullptr;
    model.vertices = nullptr;
    model.textureId = 0;
    model.textureFile[0] = '\0';
}

void LoadModel(Model& model, const char* fileName) {
    if (!LoadA3F(fileName, model)) {
        return;
    }
    if (g_nextDisplayList == 0 || g_nextDisplayList == g_displayListBlockEnd) {
        g_nextDisplayList = glGenLists(kDisplayListBlock);
        g_displayListBlockEnd = g_nextDisplayList + kDisplayListBlock;
        // No names to be had: the model stays loaded but has no list to draw, and the next
        // model asks again.
        if (g_nextDisplayList == 0) {
            return;
        }
    }
    model.displayList = g_nextDisplayList;
    g_nextDisplayList = model.displayList + 1;
    CompileDisplayList(model);
}

void ForgetDisplayListNames() {
    g_nextDisplayList = 0;
    g_displayListBlockEnd = 0;
}

void FreeModel(Model& model) {
    FreeModelArrays(model);
    // Name 0 names no list, and deleting it is harmless.
    glDeleteLists(model.displayList, 1);
    // The texture may be shared through the cache; deleting a name twice is harmless in GL.
    if (model.textureId != 0) {
        const GLuint texture = model.textureId;
        glDeleteTextures(1, &texture);
    }
    glGetError();
}
