// ball.a3f: a smooth sphere that the game draws at scale 0.25: 0.22 world units across, hung a
// little below the point the game moves. Carried, the ball sits one unit ahead at eye height
// (closer while the craft drives and it lags behind that point): small and low it leaves the
// goal and the opponent in sight instead of filling the picture.

#include "assets.h"
#include "det_math.h"
#include "mesh_build.h"

namespace {

constexpr double kScale = 0.25;  // world units per model unit
constexpr double kRadius = 0.44; // 0.11 world units
constexpr double kDrop = 0.8;    // 0.2 world units below the ball's position
// The light stands high at -x, and the ball never turns: each normal is turned mostly toward
// the light, keeping a little of its own direction, so the side that faces the player at
// kick-off (away from the light) comes out in its colours, a shade darker than the lit side.
constexpr double kOwnFacing = 0.3;
constexpr double kTowardLight = 0.8;
constexpr int kSegments = 24; // around
constexpr int kRings = 16;    // pole to pole

} // namespace

Mesh BuildBall() {
    Mesh mesh;
    mesh.comment = "Skimflare ball: sphere of radius 0.44 for a scale of 0.25, centred 0.8 "
                   "below the origin";
    mesh.material = {"ball", "ball.bmp", "NONE"};
    for (int r = 0; r <= kRings; ++r) {
        const double lat = kPi / 2 - kPi * r / kRings; // v = 0 at the top
        const bool pole = r == 0 || r == kRings;
        for (int k = 0; k <= kSegments; ++k) {
            const double u = (pole && k < kSegments ? k + 0.5 : k) / static_cast<double>(kSegments);
            const double lon = u * kTwoPi;
            const V3 n{DetCos(lat) * DetSin(lon), DetSin(lat), DetCos(lat) * DetCos(lon)};
            const double uv[2] = {u, static_cast<double>(r) / kRings};
            const V3 lit = Add(Scale(n, kOwnFacing), Scale(LightDirection(), kTowardLight));
            // The game grows normals by 1/0.25 with the model and never renormalises.
            AddVertex(mesh, Add(Scale(n, kRadius), V3{0, -kDrop, 0}), Scale(lit, kScale), uv);
        }
    }
    const uint32_t columns = kSegments + 1;
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const uint32_t a = r * columns + k;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = a + columns;
            const V3 centre{0, -kDrop, 0};
            const V3 outward =
                Sub(Add(PositionOf(mesh, a), PositionOf(mesh, c)), Scale(centre, 2.0));
            AddFacingTriangle(mesh, a, b, c, outward);
            AddFacingTriangle(mesh, a, c, d, outward);
        }
    }
    return mesh;
}
