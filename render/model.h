// One loaded model: its transform, geometry, material, texture and compiled display list.
#pragma once

#include "common/matrix4.h"
#include "common/media_path.h"
#include "common/vec3.h"

#include <cstdint>

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float texCoord[2];
};

struct Face {
    uint32_t index[3];
};

struct Model {
    Matrix4 transform;
    Vec3 motion;
    Vec3 boundsMin;
    Vec3 boundsMax;
    uint32_t displayList;
    char materialName[kMaxPath];
    float ambient[4];
    float diffuse[4];
    float emission[4];
    float specular[4];
    uint32_t shininess;
    uint32_t textureId;
    char textureFile[kMaxPath];
    int32_t alphaMode;
    uint8_t hasNormals;
    int32_t loaded;
    uint32_t vertexCount;
    Face* faces;
    Vertex* vertices;
    uint32_t faceCount;
};

// Empties a slot: identity transform, zero vectors, no arrays, no texture.
void InitModel(Model& model);

// Loads an A3F file from the media folder and compiles its display list. On failure the
// loader has shown its error box and the model stays unloaded.
void LoadModel(Model& model, const char* fileName);

// Whether the model's display list blends: its alpha mode asks for it (a mode other than 0, or
// a material alpha below 1) and something it draws can be see-through (the material, or a
// texel of its texture). A list that does not blend writes its fragments as they are.
bool ModelBlends(const Model& model);

// Releases the arrays, the display list and the texture.
void FreeModel(Model& model);

// Forgets the block of display-list names reserved so far, so that the next model reserves a
// fresh one: the names of one GL context mean nothing in the next.
void ForgetDisplayListNames();
