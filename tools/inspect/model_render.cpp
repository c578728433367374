#include "tools/inspect/model_render.h"

#include "tools/inspect/inspect.h"
#include "tools/inspect/media_stage.h"
#include "tools/inspect/report.h"
#include "tools/png/png_writer.h"

#include "game/scene.h"
#include "platform/offscreen/gl_test_context.h"
#include "render/gl_state.h"
#include "render/model.h"
#include "render/texture_cache.h"
#include "render/transform.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kFieldOfView = 45.0f;
// Neutral, so that neither team colour nor the shadows' darkening is lost in the background.
constexpr float kBackground = 0.4f;

struct Placement {
    const char* fileName;
    float scale;
};

// The uniform scale each of the game's models is drawn at; the shading depends on it, since
// the game scales normals with the model and never renormalises them.
const Placement kPlacements[] = {
    {"skyDome.a3f", static_cast<float>(kSkyScale)},
    {"checkField.a3f", static_cast<float>(kFieldScale)},
    {"ball.a3f", static_cast<float>(kBallScale)},
    {"ballShadow.a3f", kBallShadowScale},
    {"triShadow.a3f", 1.0f},
    {"triRacer.a3f", 1.0f},
};

const Placement* FindPlacement(const std::string& fileName) {
    for (const Placement& placement : kPlacements) {
        if (fileName == placement.fileName) {
            return &placement;
        }
    }
    return nullptr;
}

// The game draws only its sky without lighting; a model of another name seen from inside is
// taken for a sky of someone's own.
bool DrawnUnlit(const std::string& fileName, bool inside) {
    return fileName == "skyDome.a3f" || (inside && FindPlacement(fileName) == nullptr);
}

bool g_contextOpen = false;

bool EnsureContext() {
    if (!g_contextOpen) {
        g_contextOpen = GlTestContextOpen(kWidth, kHeight);
    }
    return g_contextOpen;
}

// The state the game's start-up leaves (its own draw state and light), on a neutral
// background. Whether a model is lit is decided per render.
void SetGameState() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground, kBackground, kBackground, 0.0f);
    glEnable(GL_DEPTH_TEST);
    SetGameDrawState();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetGameLight();
}

Vec3 Scaled(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The distance from centre along back (a unit vector) at which all eight corners of the box
// lie inside the field of view, with a small margin.
float FittingDistance(const Vec3& lo, const Vec3& hi, const Vec3& centre, const Vec3& back) {
    // Screen axes of a camera looking along -back with y up.
    const float horizontal = std::sqrt(back.x * back.x + back.z * back.z);
    const Vec3 right{back.z / horizontal, 0.0f, -back.x / horizontal};
    const Vec3 up{back.y * right.z - back.z * right.y, back.z * right.x - back.x * right.z,
                  back.x * right.y - back.y * right.x};
    const float tanV = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tanH = tanV * 4.0f / 3.0f;
    float distance = 1e-3f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                     (corner & 4) ? hi.z : lo.z};
        const Vec3 offset{p.x - centre.x, p.y - centre.y, p.z - centre.z};
        const float toward = Dot(offset, back);
        const float needed = toward + std::fmax(std::fabs(Dot(offset, right)) / tanH,
                                                std::fabs(Dot(offset, up)) / tanV);
        distance = std::fmax(distance, needed);
    }
    return distance * 1.1f;
}

// As the game does: the camera goes onto the projection matrix and the model's transform
// replaces the modelview matrix.
void PlaceCamera(const Model& model, float scale, bool inside) {
    const Vec3 lo = Scaled(model.boundsMin, scale);
    const Vec3 hi = Scaled(model.boundsMax, scale);
    const Vec3 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    const float dx = hi.x - lo.x;
    const float dy = hi.y - lo.y;
    const float dz = hi.z - lo.z;
    float radius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(radius > 1e-4f)) {
        radius = 1e-4f;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Vec3 eye;
    Vec3 target;
    if (inside) {
        // The player's eye height of 1 when the dome reaches it, looking along the heading the
        // match starts with (toward -x).
        eye = centre;
        if (lo.y <= 1.0f && 1.0f <= hi.y && radius > 10.0f) {
            eye.y = 1.0f;
        }
        target = {eye.x - 1.0f, eye.y, eye.z};
        Perspective(kFieldOfView, 4.0f / 3.0f, std::fmin(0.25f, radius * 0.01f),
                    std::fmax(800.0f, radius * 4.0f));
    } else {
        // From the front left and above, the side the light comes from, just far enough back
        // for every corner of the bounds to be in view.
        const float length = std::sqrt(1.0f + 0.8f * 0.8f + 1.2f * 1.2f);
        const Vec3 back{-1.0f / length, 0.8f / length, 1.2f / length};
        const float distance = FittingDistance(lo, hi, centre, back);
        eye = {centre.x + back.x * distance, centre.y + back.y * distance,
               centre.z + back.z * distance};
        target = centre;
        Perspective(kFieldOfView, 4.0f / 3.0f,
                    std::fmax(distance - radius * 1.2f, distance * 0.01f),
                    distance + radius * 1.5f);
    }
    LookAt(eye, target, Vec3{0.0f, 1.0f, 0.0f});
    glMatrixMode(GL_MODELVIEW);
}

long long CoveredPixels(const std::vector<uint8_t>& rgb) {
    // The background as a 5-6-5 framebuffer reads it back, give or take one step.
    uint8_t background[3];
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, background);
    long long covered = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(rgb[i + c]) - int(background[c])) > 8) {
                ++covered;
                break;
            }
        }
    }
    return covered;
}

bool RenderFailed(const std::string& why) {
    PrintField("render", std::string("failed"));
    PrintField("renderError", why);
    return false;
}

} // namespace

bool RenderModelPicture(const std::string& modelPath, const std::string& textureFile, bool inside,
                        const std::string& pngPath) {
    if (!EnsureContext()) {
        return RenderFailed("no GL context (is DISPLAY set?)");
    }
    MediaStage stage;
    std::string why;
    if (!StageModel(modelPath, textureFile, stage, why)) {
        return RenderFailed(why);
    }
    // A fresh cache per model: the same bitmap name in another folder is another picture.
    TextureCacheClear();
    TextureCacheInit();
    SetGameState();
    Model model{};
    InitModel(model);
    ActivateStage(stage);
    ClearCapturedBox();
    LoadModel(model, BaseName(modelPath).c_str());
    DeactivateStage();
    RemoveStage(stage);
    if (model.loaded < 1 || model.displayList == 0) {
        FreeModel(model);
        return RenderFailed(CapturedBoxText().empty() ? std::string("no display list")
                                                      : CapturedBoxText());
    }

    const std::string name = BaseName(modelPath);
    const Placement* placement = FindPlacement(name);
    const float scale = placement != nullptr ? placement->scale : 1.0f;
    const bool unlit = DrawnUnlit(name, inside);
    PlaceCamera(model, scale, inside);
    glLoadIdentity();
    glScalef(scale, scale, scale);
    if (unlit) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, model.textureId);
    glCallList(model.displayList);
    glFinish();

    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 3;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < kHeight; ++y) {
        std::memcpy(&topDown[rowBytes * y], &bottomUp[rowBytes * (kHeight - 1 - y)], rowBytes);
    }
    const long long covered = CoveredPixels(topDown);
    const bool textured = model.textureId != 0;
    FreeModel(model);
    glGetError();

    if (!WritePng(pngPath, kWidth, kHeight, topDown)) {
        return RenderFailed("cannot write " + pngPath);
    }
    PrintField("render", pngPath);
    PrintField("camera",
               std::string(inside ? "inside" : "outside") + (unlit ? ", unlit" : ", lit"));
    PrintField("renderScale", FloatText(scale));
    PrintField("renderTextured", std::string(textured ? "yes" : "no"));
    PrintField("coveredPixels", covered);
    return true;
}
