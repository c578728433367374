#include "game/draw_order.h"

#include "game/camera.h"
#include "game/game.h"
#include "render/model.h"
#include "render/texture_cache.h"
#include "render/transform.h"

#include <cmath>

namespace {

// Two depths closer than this may come out of the depth buffer equal or swapped: sixteen steps
// of a 16-bit buffer, far more than the rounding of the depth across a triangle.
constexpr double kDepthMargin = 1.0 / 4096.0;

// GL lets a renderer take the level of detail from a length up to the square root of 2 longer
// than the true one; below this many texels per pixel no renderer can call the texture
// minified.
constexpr float kSurelyEnlarged = 0.70710678f;

// A model is judged by the arrays its display list was compiled from.
bool DrawsNothing(const Model& model) {
    return model.loaded < 1 || model.displayList == 0 || model.faceCount == 0;
}

// The depth a point at distance r along a view ray gets lies between two values whose gap
// shrinks with r: for the game's frustum, depth = f / (f - n) * (1 - n / z) with z the
// distance along the view axis, z = r cos(angle of the ray) <= r. Two points on one ray at
// r1 < r2 are therefore at least f n / (f - n) * (1 / r1 - 1 / r2) apart in depth.
bool SurelyNearer(double r1, double r2) {
    if (!(r1 < r2)) {
        return false;
    }
    const double n = kNearPlane;
    const double f = kFarPlane;
    return f * n / (f - n) * (r2 - r1) / (r1 * r2) > kDepthMargin;
}

bool SameMatrix(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

const SkyHollow& CurrentSkyHollow(Game& game) {
    const Model& sky = game.models[kSlotSky];
    SkyHollow& hollow = game.skyHollow;
    if (hollow.displayList != sky.displayList || !SameMatrix(hollow.transform, sky.transform)) {
        hollow.displayList = sky.displayList;
        hollow.transform = sky.transform;
        hollow.centre = {sky.transform.m[12], sky.transform.m[13], sky.transform.m[14]};
        hollow.innerRadius = NearestFacePlaneDistance(sky, hollow.centre);
    }
    return hollow;
}

} // namespace

int LitSlotsAheadOfSky(Game& game, const int* litOrder, int count) {
    const Model& sky = game.models[kSlotSky];
    if (DrawsNothing(sky)) {
        return 0;
    }
    const SkyHollow& hollow = CurrentSkyHollow(game);
    const Vec3 eye = game.eye;
    const double dx = eye.x - hollow.centre.x;
    const double dy = eye.y - hollow.centre.y;
    const double dz = eye.z - hollow.centre.z;
    // No point of the sky is nearer the eye than this.
    const double skyNearest = hollow.innerRadius - std::sqrt(dx * dx + dy * dy + dz * dz);
    if (skyNearest <= 0.0) {
        return 0;
    }
    int ahead = 0;
    int lastDrawnAhead = -1;
    for (; ahead < count; ++ahead) {
        const Model& model = game.models[litOrder[ahead]];
        if (DrawsNothing(model)) {
            continue;
        }
        if (model.vertices == nullptr || ModelBlends(model) || model.hasNormals == 0 ||
            !SurelyNearer(FarthestVertexDistance(model, eye), skyNearest)) {
            break;
        }
        lastDrawnAhead = ahead;
    }
    for (int next = ahead; next < count; ++next) {
        const Model& model = game.models[litOrder[next]];
        if (DrawsNothing(model)) {
            continue;
        }
        if (model.hasNormals == 0 && lastDrawnAhead >= 0) {
            return lastDrawnAhead;
        }
        break;
    }
    return ahead;
}

CameraReach GameCameraReach(int pictureWidth, int pictureHeight) {
    const FrustumBounds bounds = PerspectiveBounds(kFieldOfViewY, kAspect, kNearPlane);
    const float tanUp = bounds.top / kNearPlane;
    const float tanSide = bounds.right / kNearPlane;
    CameraReach reach;
    reach.eyeMin = {-kEyeReach, kEyeHeight, -kEyeReach};
    reach.eyeMax = {kEyeReach, kEyeHeight, kEyeReach};
    reach.tanHalfHeight = tanUp;
    reach.pixelsPerTangent = std::fmin(static_cast<float>(pictureHeight) / 2.0f / tanUp,
                                       static_cast<float>(pictureWidth) / 2.0f / tanSide);
    return reach;
}

void KeepEnlargedTexturesToOneFilter(Game& game, int pictureWidth, int pictureHeight) {
    static const int kPlacedOnce[] = {kSlotSky, kSlotField};
    static const int kMoving[] = {kSlotBallShadow, kSlotCraftShadow, kSlotBall, kSlotOpponent,
                                  kSlotSpare};
    const CameraReach reach = GameCameraReach(pictureWidth, pictureHeight);
    for (int slot : kPlacedOnce) {
        const uint32_t texture = game.models[slot].textureId;
        int width = 0, height = 0;
        if (DrawsNothing(game.models[slot]) || !TextureSize(texture, &width, &height)) {
            continue;
        }
        // A texture shared with a model that moves could come close enough to be shrunk.
        bool enlargedOnly = true;
        for (int other : kMoving) {
            const Model& model = game.models[other];
            enlargedOnly = enlargedOnly && (model.loaded < 1 || model.textureId != texture);
        }
        for (int other : kPlacedOnce) {
            const Model& model = game.models[other];
            if (enlargedOnly && !DrawsNothing(model) && model.textureId == texture) {
                enlargedOnly = LargestTexelsPerPixel(model, width, height, reach) < kSurelyEnlarged;
            }
        }
        if (enlargedOnly) {
            MinifyAsMagnified(texture);
        } else {
            MinifyAsLoaded(texture);
        }
    }
}
