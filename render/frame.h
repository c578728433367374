// The frame as the game draws it: the GL state set up once for the picture, then every frame
// cleared, the camera's view, the world in its order, the HUD strip over it, and presented.
// The game, the benchmarks and the GL tests all draw their frames through here.
#pragma once

#include "common/vec3.h"
#include "platform/picture_size.h"
#include "platform/window.h"

struct Model;

// The lens the projection is built from: the vertical field of view in degrees, the picture's
// aspect and the near and far planes.
struct FrameLens {
    float fieldOfViewY;
    float aspect;
    float nearPlane;
    float farPlane;
};

// Start-up's GL state: the clear colour, the depth test, the viewport and projection, the draw
// state and the light (render/gl_state.h). Call it while the modelview matrix is the identity,
// so that the light sits at a point in world coordinates.
void SetUpFrameGl(const PictureArea& area, const FrameLens& lens);

// The viewport over area (the whole picture, or its part of the drawable when the scene is
// drawn sharp) and the perspective projection of lens.
void SetFrameViewport(const PictureArea& area, const FrameLens& lens);

// One model of the world, drawn at its transform with its texture and list when it is loaded
// (loaded >= 1). A lit one is drawn with the light on; an unlit one (the sky) with it off and
// its texels as they are.
struct WorldModel {
    const Model* model;
    bool lit;
};

constexpr int kMaxWorldModels = 8;

struct WorldOrder {
    WorldModel models[kMaxWorldModels];
    int count;
};

// Draws the models in the order given onto the camera's view; the light is on afterwards.
void DrawWorld(const WorldOrder& order);

struct FrameCamera {
    Vec3 eye;
    Vec3 lookAt;
    Vec3 up;
};

// What a frame lays down, in this order: the world (the game's DrawScene, or a test's plain
// order) and the strip over it.
struct FrameLayers {
    void (*drawWorld)();
    void (*drawStrip)();
};

// Clears the picture, puts the camera's view on the projection stack (so the modelview matrix
// holds only each model's own transform, and lighting works in world coordinates), draws the
// world, takes the view off again and lays the strip over it. The picture stays in the back
// buffer, where it can be read, until PresentFrame shows it.
void DrawFrame(const FrameCamera& camera, const FrameLayers& layers);

// Shows the picture drawn last in the window.
void PresentFrame(WindowHandle* window);

// The name GL gives its renderer ("llvmpipe (LLVM 15.0.6, 256 bits)", say); "unknown" when it
// gives none.
const char* FrameRendererName();
