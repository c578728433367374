// triRacer.a3f: the opponent's wedge-shaped hover craft, drawn at scale 1 and facing +z, its
// origin at the centre of the hull at hover height (the game holds it at y = 1).

#include "assets.h"
#include "mesh_build.h"

namespace {

// Hull: a wedge, tall and wide at the tail, thin at the nose.
constexpr double kTailZ = -0.72;
constexpr double kNoseZ = 0.78;
constexpr double kHullBottomY = -0.20;
constexpr double kRearTopY = 0.12;
constexpr double kNoseTopY = -0.12;
constexpr double kRearHalfBottom = 0.48;
constexpr double kRearHalfTop = 0.40;
constexpr double kNoseHalfBottom = 0.12;
constexpr double kNoseHalfTop = 0.08;
// Hover skirt under the hull, flaring outward toward the ground.
constexpr double kSkirtBottomY = -0.34;
constexpr double kSkirtFlare = 0.06;
// Canopy: a faceted bubble on the top, from base to ridge.
constexpr double kCanopyBaseBack = -0.42;
constexpr double kCanopyBaseFront = 0.12;
constexpr double kCanopyBaseHalf = 0.17;
constexpr double kCanopyRidgeBack = -0.30;
constexpr double kCanopyRidgeFront = -0.02;
constexpr double kCanopyRidgeHalf = 0.09;
constexpr double kCanopyHeight = 0.13; // above the hull top
// Tail fins: thin plates standing on the top near the rear corners.
constexpr double kFinX = 0.30;
constexpr double kFinFrontZ = -0.42;
constexpr double kFinTipZ = -0.76;
constexpr double kFinTipY = 0.32;

constexpr double kOwnFacing = 0.3;
constexpr double kLift = 1.15;

constexpr V3 kX{1, 0, 0};
constexpr V3 kZ{0, 0, 1};

double Along(double z) {
    return (z - kTailZ) / (kNoseZ - kTailZ);
}
double TopY(double z) {
    return kRearTopY + (kNoseTopY - kRearTopY) * Along(z);
}

UvRect Rect(const TexelBox& box) {
    return TexelRect(box.x, box.y, box.w, box.h, kCraftAtlasSize, kCraftAtlasSize);
}

// A flat face of a convex part: its normal is the polygon's own, turned away from `inside`.
void AddFace(Mesh& mesh, const std::vector<V3>& corners, V3 inside, V3 uAxis, V3 vAxis,
             const TexelBox& box) {
    V3 n{0, 0, 0};
    V3 centre{0, 0, 0};
    for (size_t i = 0; i < corners.size(); ++i) {
        n = Add(n, Cross(corners[i], corners[(i + 1) % corners.size()]));
        centre = Add(centre, corners[i]);
    }
    centre = Scale(centre, 1.0 / corners.size());
    n = Normalized(n);
    if (Dot(n, Sub(centre, inside)) < 0.0) {
        n = Scale(n, -1.0);
    }
    // The craft turns, so its normals cannot aim at the light, which stands high at -x; they
    // lean up toward it instead, keeping a little of their own facing. Drawn at scale 1, so
    // the length is the brightness: every side comes out in its colours, the ones that look
    // away from the light a shade darker.
    const V3 lit = Add(Scale(n, kOwnFacing), Scale(V3{0, 1, 0}, kLift));
    AddProjectedPolygon(mesh, corners, uAxis, vAxis, Rect(box), n, lit);
}

// A quad that need not be flat, as two flat triangles.
void AddBentFace(Mesh& mesh, V3 a, V3 b, V3 c, V3 d, V3 inside, V3 uAxis, V3 vAxis,
                 const TexelBox& box) {
    AddFace(mesh, {a, b, c}, inside, uAxis, vAxis, box);
    AddFace(mesh, {a, c, d}, inside, uAxis, vAxis, box);
}

} // namespace

std::vector<std::array<double, 2>> CraftFootprint() {
    const double rear = kRearHalfBottom + kSkirtFlare;
    const double nose = kNoseHalfBottom + kSkirtFlare;
    const double back = kTailZ - kSkirtFlare;
    const double front = kNoseZ + kSkirtFlare;
    return {{-rear, back}, {rear, back}, {nose, front}, {-nose, front}};
}

Mesh BuildCraft() {
    Mesh mesh;
    mesh.comment = "Skimflare opponent craft: BLUE wedge hover racer facing +z";
    mesh.material = {"triRacer", "triRacer.bmp", "NONE"};
    const V3 negY{0, -1, 0};
    const V3 negZ{0, 0, -1};

    // Hull corners: B bottom, T top; 0/1 at the tail left/right, 2/3 at the nose right/left.
    const V3 b0{-kRearHalfBottom, kHullBottomY, kTailZ}, b1{kRearHalfBottom, kHullBottomY, kTailZ};
    const V3 b2{kNoseHalfBottom, kHullBottomY, kNoseZ}, b3{-kNoseHalfBottom, kHullBottomY, kNoseZ};
    const V3 t0{-kRearHalfTop, kRearTopY, kTailZ}, t1{kRearHalfTop, kRearTopY, kTailZ};
    const V3 t2{kNoseHalfTop, kNoseTopY, kNoseZ}, t3{-kNoseHalfTop, kNoseTopY, kNoseZ};
    const V3 hullInside{0, (kHullBottomY + kRearTopY) / 2, -0.1};
    AddFace(mesh, {t0, t1, t2, t3}, hullInside, kX, negZ, kCraftTop);
    AddBentFace(mesh, b0, b3, t3, t0, hullInside, kZ, negY, kCraftSide);
    AddBentFace(mesh, b1, b2, t2, t1, hullInside, kZ, negY, kCraftSide);
    AddFace(mesh, {b0, b1, t1, t0}, hullInside, kX, negY, kCraftRear);
    AddFace(mesh, {b3, b2, t2, t3}, hullInside, kX, negY, kCraftNose);

    // Skirt: from the hull's bottom outline down to the flared footprint.
    const std::vector<std::array<double, 2>> foot = CraftFootprint();
    V3 s[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = {foot[i][0], kSkirtBottomY, foot[i][1]};
    }
    const V3 skirtInside{0, (kSkirtBottomY + kHullBottomY) / 2, -0.1};
    AddFace(mesh, {b0, b1, s[1], s[0]}, skirtInside, kX, negY, kCraftSkirt);
    AddBentFace(mesh, b1, b2, s[2], s[1], skirtInside, kZ, negY, kCraftSkirt);
    AddFace(mesh, {b2, b3, s[3], s[2]}, skirtInside, kX, negY, kCraftSkirt);
    AddBentFace(mesh, b3, b0, s[0], s[3], skirtInside, kZ, negY, kCraftSkirt);
    AddFace(mesh, {s[0], s[1], s[2], s[3]}, V3{0, 0, 0}, kX, negZ, kCraftBottom);

    // Canopy: base on the sloping top, ridge above it.
    const double tb = TopY(kCanopyBaseBack), tf = TopY(kCanopyBaseFront);
    const double rb = TopY(kCanopyRidgeBack) + kCanopyHeight;
    const double rf = TopY(kCanopyRidgeFront) + kCanopyHeight;
    // Sunk a little into the hull so no seam shows where base and top meet.
    const V3 c0{-kCanopyBaseHalf, tb - 0.005, kCanopyBaseBack},
        c1{kCanopyBaseHalf, tb - 0.005, kCanopyBaseBack};
    const V3 c2{kCanopyBaseHalf, tf - 0.005, kCanopyBaseFront},
        c3{-kCanopyBaseHalf, tf - 0.005, kCanopyBaseFront};
    const V3 r0{-kCanopyRidgeHalf, rb, kCanopyRidgeBack},
        r1{kCanopyRidgeHalf, rb, kCanopyRidgeBack};
    const V3 r2{kCanopyRidgeHalf, rf, kCanopyRidgeFront},
        r3{-kCanopyRidgeHalf, rf, kCanopyRidgeFront};
    const V3 canopyInside{0, (tb + tf) / 2, (kCanopyBaseBack + kCanopyBaseFront) / 2};
    AddFace(mesh, {r0, r1, r2, r3}, canopyInside, kX, negZ, kCraftCanopy);
    AddBentFace(mesh, c3, c2, r2, r3, canopyInside, kX, negZ, kCraftCanopy);
    AddBentFace(mesh, c0, c1, r1, r0, canopyInside, kX, negY, kCraftCanopy);
    AddBentFace(mesh, c0, c3, r3, r0, canopyInside, kZ, negY, kCraftCanopy);
    AddBentFace(mesh, c1, c2, r2, r1, canopyInside, kZ, negY, kCraftCanopy);

    // Fins: one plate each, drawn from both sides.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * kFinX;
        const V3 f0{x, TopY(kTailZ), kTailZ}, f1{x, TopY(kFinFrontZ), kFinFrontZ};
        const V3 f2{x, kFinTipY, kFinTipZ};
        AddFace(mesh, {f0, f1, f2}, V3{x - 1.0, 0, 0}, kZ, negY, kCraftFin);
        AddFace(mesh, {f0, f1, f2}, V3{x + 1.0, 0, 0}, kZ, negY, kCraftFin);
    }
    return mesh;
}
