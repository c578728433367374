// ballShadow.a3f and triShadow.a3f: flat quads at y = 0, blended through ILLUMINANCE so that
// their soft grey bitmaps darken the field (white leaves it, black darkens most).

#include "assets.h"
#include "mesh_build.h"

namespace {

// Ball shadow: drawn at scale 0.35 under a ball of radius 0.11, so a half side of 0.55 covers
// 0.19 world units, a little wider than the ball.
constexpr double kBallShadowScale = 0.35;
constexpr double kBallShadowHalf = 0.55;
// Craft shadow: drawn at scale 1 with the craft's own turn; the footprint plus this margin,
// in which the shadow fades out.
constexpr double kCraftShadowMargin = 0.18;

void AddGroundQuad(Mesh& mesh, double x0, double x1, double zBack, double zFront,
                   double normalLength) {
    const V3 up{0, 1, 0};
    // Row 0 of the bitmap (v = 0) lies at the front edge.
    const std::vector<V3> corners = {
        {x0, 0.0, zBack}, {x1, 0.0, zBack}, {x1, 0.0, zFront}, {x0, 0.0, zFront}};
    const std::vector<std::array<double, 2>> uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddPolygon(mesh, corners, uvs, up, Scale(up, normalLength));
}

} // namespace

ShadowExtent CraftShadowExtent() {
    double halfWidth = 0.0, back = 0.0, front = 0.0;
    for (const auto& p : CraftFootprint()) {
        halfWidth = p[0] > halfWidth ? p[0] : halfWidth;
        back = p[1] < back ? p[1] : back;
        front = p[1] > front ? p[1] : front;
    }
    return {halfWidth + kCraftShadowMargin, back - kCraftShadowMargin, front + kCraftShadowMargin};
}

Mesh BuildBallShadow() {
    Mesh mesh;
    mesh.comment = "Skimflare ball shadow: soft round blob on the ground";
    mesh.material = {"ballShadow", "ballShadow.bmp", "ILLUMINANCE"};
    AddGroundQuad(mesh, -kBallShadowHalf, kBallShadowHalf, -kBallShadowHalf, kBallShadowHalf,
                  kBallShadowScale);
    return mesh;
}

Mesh BuildCraftShadow() {
    Mesh mesh;
    mesh.comment = "Skimflare craft shadow: soft wedge under the opponent craft";
    mesh.material = {"triShadow", "triShadow.bmp", "ILLUMINANCE"};
    const ShadowExtent e = CraftShadowExtent();
    AddGroundQuad(mesh, -e.halfWidth, e.halfWidth, e.zBack, e.zFront, 1.0);
    return mesh;
}
