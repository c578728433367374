// Drawing the sky only where it shows. Every model that covers part of the sky and is surely
// nearer than it goes before it, so the renderer's depth test passes over the covered sky
// without shading it; textures that the camera can only ever enlarge skip the choice between
// the two filters. Both are decided from the models and the camera, and both leave every pixel
// as the plain order and filters make it.
#pragma once

#include "common/matrix4.h"
#include "common/vec3.h"
#include "game/camera.h"
#include "render/model_reach.h"

#include <cstdint>

struct Game;

// The sky's figures for the order of each frame, worked out again whenever the sky changes.
struct SkyHollow {
    uint32_t displayList; // the sky they were worked out for; 0 for none yet
    Matrix4 transform;
    Vec3 centre;       // where the sky's own origin is placed
    float innerRadius; // no triangle's plane comes nearer the centre
};

// How many of the lit slots, taken from the start of litOrder, may be drawn before the sky
// instead of after it. A slot may when it draws nothing, or when its list blends nothing, it
// brings its own normals and every vertex of it lies nearer the eye than any point of the sky
// by more than the depth buffer can confuse. The first slot drawn after them must bring its
// own normals too, or the last of them stays behind the sky: a list without normals takes the
// normal the list before it left.
int LitSlotsAheadOfSky(Game& game, const int* litOrder, int count);

// Has every texture that only the placed-once models (the sky and the field) show, and that
// they can only ever show enlarged from wherever the eye can be in a picture of the given size,
// minified the way it is enlarged; every other one of their textures minified as loaded. A
// smaller picture shrinks every texel, so it is decided again whenever the picture's size
// changes (the scene drawn sharp at the drawable's size), and once the models are loaded and
// placed.
void KeepEnlargedTexturesToOneFilter(Game& game, int pictureWidth = kPictureWidth,
                                     int pictureHeight = kPictureHeight);

// The camera's reach the rules above rely on: the eye anywhere over the field at its height,
// looking level, through the game's lens, onto a picture of the given size.
CameraReach GameCameraReach(int pictureWidth = kPictureWidth, int pictureHeight = kPictureHeight);
