// ball.a3f: a smooth sphere of radius 1; the game draws it at scale 0.25, half a unit across.

#include "assets.h"
#include "det_math.h"
#include "mesh_build.h"

namespace {

constexpr double kScale = 0.25; // world units per model unit
constexpr double kRadius = 1.0;
constexpr int kSegments = 24; // around
constexpr int kRings = 16;    // pole to pole

} // namespace

Mesh BuildBall() {
    Mesh mesh;
    mesh.comment = "Skimflare ball: sphere of radius 1 for a scale of 0.25";
    mesh.material = {"ball", "ball.bmp", "NONE"};
    for (int r = 0; r <= kRings; ++r) {
        const double lat = kPi / 2 - kPi * r / kRings; // v = 0 at the top
        const bool pole = r == 0 || r == kRings;
        for (int k = 0; k <= kSegments; ++k) {
            const double u = (pole && k < kSegments ? k + 0.5 : k) / static_cast<double>(kSegments);
            const double lon = u * kTwoPi;
            const V3 n{DetCos(lat) * DetSin(lon), DetSin(lat), DetCos(lat) * DetCos(lon)};
            const double uv[2] = {u, static_cast<double>(r) / kRings};
            // The game shrinks normals with the model (by 1/0.25) and never renormalises.
            AddVertex(mesh, Scale(n, kRadius), Scale(n, kScale), uv);
        }
    }
    const uint32_t columns = kSegments + 1;
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const uint32_t a = r * columns + k;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = a + columns;
            const V3 outward = Add(PositionOf(mesh, a), PositionOf(mesh, c));
            AddFacingTriangle(mesh, a, b, c, outward);
            AddFacingTriangle(mesh, a, c, d, outward);
        }
    }
    return mesh;
}
