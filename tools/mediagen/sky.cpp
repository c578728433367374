// skyDome.a3f: a dome of radius 1 (the game scales it by 200) seen from inside, drawn unlit,
// from the zenith down to 30 degrees below the horizon. Its texture runs once around the
// horizon; the rows are spent where a level camera looks.

#include "assets.h"
#include "det_math.h"
#include "mesh_build.h"

namespace {

constexpr double kScale = 200.0; // world units per model unit
constexpr int kSegments = 48;    // around the horizon
// Elevations of the rings in degrees, dense near the horizon where the hills stand. The
// lowest is as deep as the player ever sees: the eye stays 1 above the field, the view dips
// 22.5 degrees at most, and the field with its walls covers everything below about 10 degrees
// under the horizon except through a goal mouth, where the goal's short floor lets the view
// reach past -20 degrees. The rings below -30 of a whole sphere were never seen.
constexpr double kRings[] = {-30, -20, -12,  -6, -3, -1.5, 0,  1.5, 3,  5, 7.5,
                             10,  13,  16.5, 20, 25, 30,   40, 55,  70, 90};

} // namespace

Mesh BuildSky() {
    Mesh mesh;
    mesh.comment = "Skimflare sky dome: radius 1, seen from inside, drawn unlit. ALPHA BLUE_MASK "
                   "keeps every texel opaque but has the texture stored 4-4-4-4, which holds the "
                   "gradient far better than 3-3-2";
    // Every mode but 0 asks for the small RGBA format, and BLUE_MASK's rule leaves the texels
    // opaque: sixteen levels a channel instead of eight, eight and four.
    mesh.material = {"skyDome", "skyDome.bmp", "BLUE_MASK"};
    const int rings = static_cast<int>(sizeof kRings / sizeof kRings[0]);
    const double degree = kPi / 180.0;
    for (int r = 0; r < rings; ++r) {
        const double el = kRings[r] * degree;
        const bool pole = kRings[r] == 90.0;
        for (int k = 0; k <= kSegments; ++k) {
            // A pole vertex per column, at the middle of its column's u, keeps the cap smooth.
            const double uCol =
                (pole && k < kSegments ? k + 0.5 : k) / static_cast<double>(kSegments);
            const double az = uCol * kTwoPi;
            const V3 p{DetCos(el) * DetSin(az), DetSin(el), DetCos(el) * DetCos(az)};
            const double uv[2] = {uCol, SkyVOfElevation(kRings[r])};
            // Unlit, so the normals only say which way the faces look: inward.
            AddVertex(mesh, p, Scale(p, -kScale), uv);
        }
    }
    const uint32_t columns = kSegments + 1;
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const uint32_t a = r * columns + k;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = a + columns;
            const V3 inward = Scale(Add(PositionOf(mesh, a), PositionOf(mesh, c)), -1.0);
            AddFacingTriangle(mesh, a, b, c, inward);
            AddFacingTriangle(mesh, a, c, d, inward);
        }
    }
    return mesh;
}
