// checkField.a3f: the checkered floor, the low walls at its edges and the two goal frames.
// Everything below is in world units; the file holds model units, the world divided by the
// scale the game applies (50).

#include "assets.h"
#include "mesh_build.h"

#include <cmath>

namespace {

constexpr double kScale = 50.0;         // world units per model unit
constexpr double kHalf = 25.0;          // the field runs from -25 to 25 in x and z
constexpr int kSquares = 10;            // checker squares per side (kFieldSquare each)
constexpr double kGoalHalfWidth = 1.0;  // goal mouths: |x| < 1 on z = +-25
constexpr double kWallHeight = 0.8;     // below the eye (1) so the field stays in view
constexpr double kWallThickness = 0.6;  // walls stand outside the field line
constexpr double kPostWidth = 0.35;     // posts stand beside the mouth, x from 1 to 1.35
constexpr double kPostProud = 0.15;     // posts stand out of the wall this much on each side
constexpr double kPostHeight = 1.9;     // crossbar underside; the ball (y 0.75..1.25) fits
constexpr double kBarHeight = 0.3;      // thickness of the crossbar
constexpr double kGoalFloorDepth = 1.5; // floor behind the mouth so a scored ball rolls on
// The one light stands high at -x, far enough away that one direction serves the whole
// field. The floor and the tops face it well enough; every other face turns its normal mostly
// toward it, keeping a little of its own facing: every wall, post and crossbar side then reads
// in its own colour, the ones that look away from the light a shade darker, instead of the
// bare ambient term.
constexpr double kOwnFacing = 0.35;
constexpr double kTowardLight = 0.85;
constexpr V3 kUp{0, 1, 0};

V3 ToModel(V3 world) {
    return Scale(world, 1.0 / kScale);
}

// The game scales the normals by 1/50 with the model and does not renormalise them, so the
// file carries them 50 long.
V3 FileNormal(V3 facing) {
    const bool up = facing.y > 0.5;
    const V3 n =
        up ? facing : Add(Scale(facing, kOwnFacing), Scale(LightDirection(), kTowardLight));
    return Scale(n, kScale);
}

UvRect TileRect(int tile) {
    return TexelRect((tile % kFieldAtlasColumns) * kFieldTileSize,
                     (tile / kFieldAtlasColumns) * kFieldTileSize, kFieldTileSize, kFieldTileSize,
                     kFieldAtlasWidth, kFieldAtlasHeight);
}

// A quad in world coordinates with its corners' (s, t) inside the tile.
void AddTileQuad(Mesh& mesh, const V3 (&world)[4], const double (&st)[4][2], int tile, V3 facing) {
    const UvRect rect = TileRect(tile);
    std::vector<V3> corners;
    std::vector<std::array<double, 2>> uvs;
    for (int i = 0; i < 4; ++i) {
        corners.push_back(ToModel(world[i]));
        std::array<double, 2> uv{};
        MapUv(rect, st[i][0], st[i][1], uv.data());
        uvs.push_back(uv);
    }
    AddPolygon(mesh, corners, uvs, facing, FileNormal(facing));
}

// Which tile a floor square gets, and its (s, t) at world point (x, z).
struct SquarePaint {
    int tile;
    bool mirrorS; // s grows toward -x
    bool mirrorT; // t grows toward -z
    double originX, originZ;
};

SquarePaint PaintOfSquare(int i, int j) {
    const double x0 = -kHalf + i * kFieldSquare;
    const double z0 = -kHalf + j * kFieldSquare;
    const bool light = (i + j) % 2 == 0;
    const bool centreColumn = i == kSquares / 2 - 1 || i == kSquares / 2;
    const bool leftOfCentre = i < kSquares / 2;
    const bool nearHalfway = j == kSquares / 2 - 1 || j == kSquares / 2;
    const bool belowHalfway = j < kSquares / 2;
    if (centreColumn && j == 0) {
        return {light ? kTileRedGoalLight : kTileRedGoalDark, leftOfCentre, false, 0.0, -kHalf};
    }
    if (centreColumn && j == kSquares - 1) {
        return {light ? kTileBlueGoalLight : kTileBlueGoalDark, leftOfCentre, true, 0.0, kHalf};
    }
    if (j == 0) {
        return {light ? kTileRedEndLight : kTileRedEndDark, false, false, x0, z0};
    }
    if (j == kSquares - 1) {
        return {light ? kTileBlueEndLight : kTileBlueEndDark, false, false, x0, z0};
    }
    if (centreColumn && j == kSquares / 2 - 1) {
        // The red half: arrows from the kick-off spot toward the red goal.
        return {light ? kTileCircleArrowLight : kTileCircleArrowDark, leftOfCentre, true, 0.0, 0.0};
    }
    if (centreColumn && nearHalfway) {
        return {light ? kTileCircleLight : kTileCircleDark, leftOfCentre, belowHalfway, 0.0, 0.0};
    }
    if (centreColumn && belowHalfway) {
        return {light ? kTileArrowLight : kTileArrowDark, leftOfCentre, true, 0.0,
                z0 + kFieldSquare};
    }
    if (nearHalfway) {
        return {light ? kTileLineLight : kTileLineDark, false, belowHalfway, x0, 0.0};
    }
    return {light ? kTilePlainLight : kTilePlainDark, false, false, x0, z0};
}

void AddFloor(Mesh& mesh) {
    for (int j = 0; j < kSquares; ++j) {
        for (int i = 0; i < kSquares; ++i) {
            const double x0 = -kHalf + i * kFieldSquare;
            const double z0 = -kHalf + j * kFieldSquare;
            const SquarePaint paint = PaintOfSquare(i, j);
            const double xs[4] = {x0, x0 + kFieldSquare, x0 + kFieldSquare, x0};
            const double zs[4] = {z0, z0, z0 + kFieldSquare, z0 + kFieldSquare};
            V3 world[4];
            double st[4][2];
            for (int k = 0; k < 4; ++k) {
                world[k] = {xs[k], 0.0, zs[k]};
                const double ds = paint.mirrorS ? paint.originX - xs[k] : xs[k] - paint.originX;
                const double dt = paint.mirrorT ? paint.originZ - zs[k] : zs[k] - paint.originZ;
                st[k][0] = ds / kFieldSquare;
                st[k][1] = dt / kFieldSquare;
            }
            AddTileQuad(mesh, world, st, paint.tile, kUp);
        }
    }
}

// s of a point `along` a wall: panels line up with the checker squares.
double PanelS(double along, double segmentStart) {
    const double base = std::floor(segmentStart / kFieldSquare + 1e-9) * kFieldSquare;
    return (along - base) / kFieldSquare;
}

// One stretch of wall from a0 to a1 along its axis. alongX: the wall runs along x at z = line
// (else along z at x = line); inward: the unit vector from the wall toward the field.
void AddWallStretch(Mesh& mesh, bool alongX, double line, V3 inward, double a0, double a1,
                    bool innerFace, bool endCap0, bool endCap1, int tile) {
    const double inner = line;
    const double outer = line - (alongX ? inward.z : inward.x) * kWallThickness;
    auto at = [&](double along, double y, double across) {
        return alongX ? V3{along, y, across} : V3{across, y, along};
    };
    const double s0 = PanelS(a0, a0);
    const double s1 = PanelS(a1, a0);
    const V3 outward = Scale(inward, -1.0);
    if (innerFace) {
        const V3 w[4] = {at(a0, kWallHeight, inner), at(a1, kWallHeight, inner), at(a1, 0.0, inner),
                         at(a0, 0.0, inner)};
        const double st[4][2] = {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
        AddTileQuad(mesh, w, st, tile, inward);
    }
    {
        const V3 w[4] = {at(a0, kWallHeight, inner), at(a1, kWallHeight, inner),
                         at(a1, kWallHeight, outer), at(a0, kWallHeight, outer)};
        const double st[4][2] = {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
        AddTileQuad(mesh, w, st, kTileWallTop, kUp);
    }
    {
        const V3 w[4] = {at(a0, kWallHeight, outer), at(a1, kWallHeight, outer), at(a1, 0.0, outer),
                         at(a0, 0.0, outer)};
        const double st[4][2] = {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
        AddTileQuad(mesh, w, st, tile, outward);
    }
    const V3 axis = alongX ? V3{1, 0, 0} : V3{0, 0, 1};
    const double thick = kWallThickness / kFieldSquare;
    if (endCap0) {
        const V3 w[4] = {at(a0, kWallHeight, inner), at(a0, kWallHeight, outer), at(a0, 0.0, outer),
                         at(a0, 0.0, inner)};
        const double st[4][2] = {{0, 0}, {thick, 0}, {thick, 1}, {0, 1}};
        AddTileQuad(mesh, w, st, tile, Scale(axis, -1.0));
    }
    if (endCap1) {
        const V3 w[4] = {at(a1, kWallHeight, inner), at(a1, kWallHeight, outer), at(a1, 0.0, outer),
                         at(a1, 0.0, inner)};
        const double st[4][2] = {{0, 0}, {thick, 0}, {thick, 1}, {0, 1}};
        AddTileQuad(mesh, w, st, tile, axis);
    }
}

// A wall from a0 to a1, cut into stretches at the checker square lines.
void AddWall(Mesh& mesh, bool alongX, double line, V3 inward, double a0, double a1, int tile,
             bool capStart, bool capEnd) {
    double start = a0;
    while (start < a1 - 1e-9) {
        double end = (std::floor(start / kFieldSquare + 1e-9) + 1.0) * kFieldSquare;
        if (end > a1) {
            end = a1;
        }
        // Stretches beyond the field line are the corner blocks: their inner side is hidden.
        const bool inside = start >= -kHalf - 1e-9 && end <= kHalf + 1e-9;
        AddWallStretch(mesh, alongX, line, inward, start, end, inside, capStart && start == a0,
                       capEnd && end == a1, tile);
        start = end;
    }
}

// An axis-aligned box with the given faces; t of the frame tile runs along `lengthAxis`.
void AddFrameBox(Mesh& mesh, V3 lo, V3 hi, int lengthAxis, int tile, bool top, bool bottom,
                 bool endsOfLength) {
    // For every face: its outward axis and sign.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            if (axis == 1 && sign > 0 && !top) {
                continue;
            }
            if (axis == 1 && sign < 0 && !bottom) {
                continue;
            }
            if (axis == lengthAxis && !endsOfLength) {
                continue;
            }
            const int a = (axis + 1) % 3;
            const int b = (axis + 2) % 3;
            V3 corners[4];
            double st[4][2];
            const double ca[4] = {0, 1, 1, 0};
            const double cb[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                double p[3];
                const double l[3] = {lo.x, lo.y, lo.z};
                const double h[3] = {hi.x, hi.y, hi.z};
                p[axis] = sign > 0 ? h[axis] : l[axis];
                p[a] = ca[k] > 0 ? h[a] : l[a];
                p[b] = cb[k] > 0 ? h[b] : l[b];
                corners[k] = {p[0], p[1], p[2]};
                // t runs along the length axis, s across it; an end cap takes a sliver.
                if (a == lengthAxis) {
                    st[k][0] = cb[k];
                    st[k][1] = ca[k];
                } else if (b == lengthAxis) {
                    st[k][0] = ca[k];
                    st[k][1] = cb[k];
                } else {
                    st[k][0] = cb[k];
                    st[k][1] = ca[k] * 0.1;
                }
            }
            V3 facing{0, 0, 0};
            if (axis == 0) {
                facing.x = sign;
            } else if (axis == 1) {
                facing.y = sign;
            } else {
                facing.z = sign;
            }
            AddTileQuad(mesh, corners, st, tile, facing);
        }
    }
}

void AddGoal(Mesh& mesh, double goalLine, int frameTile, int floorTile) {
    const double out = goalLine > 0 ? 1.0 : -1.0; // from the field toward behind the goal
    const double zField = goalLine - out * kPostProud;
    const double zBack = goalLine + out * (kWallThickness + kPostProud);
    const double zLo = zField < zBack ? zField : zBack;
    const double zHi = zField < zBack ? zBack : zField;
    const double outerX = kGoalHalfWidth + kPostWidth;
    // Posts: the crossbar covers their tops.
    AddFrameBox(mesh, {kGoalHalfWidth, 0.0, zLo}, {outerX, kPostHeight, zHi}, 1, frameTile, false,
                false, false);
    AddFrameBox(mesh, {-outerX, 0.0, zLo}, {-kGoalHalfWidth, kPostHeight, zHi}, 1, frameTile, false,
                false, false);
    AddFrameBox(mesh, {-outerX, kPostHeight, zLo}, {outerX, kPostHeight + kBarHeight, zHi}, 0,
                frameTile, true, true, true);
    // The floor behind the mouth, in the team colour of the goal area.
    const double zEnd = goalLine + out * kGoalFloorDepth;
    const V3 w[4] = {{-kGoalHalfWidth, 0.0, goalLine},
                     {kGoalHalfWidth, 0.0, goalLine},
                     {kGoalHalfWidth, 0.0, zEnd},
                     {-kGoalHalfWidth, 0.0, zEnd}};
    const double st[4][2] = {{0.30, 0.30}, {0.45, 0.30}, {0.45, 0.45}, {0.30, 0.45}};
    AddTileQuad(mesh, w, st, floorTile, kUp);
}

} // namespace

Mesh BuildField() {
    Mesh mesh;
    mesh.comment = "Skimflare playing field: checker squares, low walls and two goal frames";
    mesh.material = {"checkField", "checkField.bmp", "NONE"};
    AddFloor(mesh);
    const double wallEnd = kHalf + kWallThickness;
    const double gapEdge = kGoalHalfWidth + kPostWidth;
    // The end walls run the full width including the corner blocks, broken by the mouth.
    for (int end = 0; end < 2; ++end) {
        const double line = end == 0 ? -kHalf : kHalf;
        const V3 inward{0, 0, end == 0 ? 1.0 : -1.0};
        const int tile = end == 0 ? kTileWallRed : kTileWallBlue;
        AddWall(mesh, true, line, inward, -wallEnd, -gapEdge, tile, true, false);
        AddWall(mesh, true, line, inward, gapEdge, wallEnd, tile, false, true);
    }
    // The side walls fit between the end walls; each half's stretch carries that half's
    // colour, so the view down the field shows which way is red.
    for (int side = 0; side < 2; ++side) {
        const double line = side == 0 ? -kHalf : kHalf;
        const V3 inward{side == 0 ? 1.0 : -1.0, 0, 0};
        AddWall(mesh, false, line, inward, -kHalf, 0.0, kTileWallRed, false, false);
        AddWall(mesh, false, line, inward, 0.0, kHalf, kTileWallBlue, false, false);
    }
    AddGoal(mesh, -kHalf, kTileFrameRed, kTileRedGoalLight);
    AddGoal(mesh, kHalf, kTileFrameBlue, kTileBlueGoalLight);
    return mesh;
}
