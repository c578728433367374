// What each asset builder makes and the texture layouts that the model builders and the
// painters must agree on.
#pragma once

#include "media.h"

#include <vector>

// --- checkField: one 1024 x 512 atlas of 128 x 128 tiles, tile i at column i % 8, row i / 8;
// a tile spans one checker square, 25.6 texels to the world unit. ---
constexpr int kFieldAtlasWidth = 1024;
constexpr int kFieldAtlasHeight = 512;
constexpr int kFieldTileSize = 128;
constexpr int kFieldAtlasColumns = kFieldAtlasWidth / kFieldTileSize;
// Side of one checker square in world units; floor tiles are painted for one square.
constexpr double kFieldSquare = 5.0;

// Floor tiles are painted in square coordinates (s, t), each 0..1 across the square:
//   Line:   the half-way line runs along t = 0.
//   Circle: the kick-off spot sits at the corner (0, 0); the circle is centred on it and the
//           half-way line runs along t = 0. The red half's circle tiles carry the first arrows.
//   Arrow:  the centre column of the red half, s from x = 0 outward, t from the half-way line
//           side toward the red goal; arrows point toward growing t.
//   Goal:   s runs from the goal's centre (x = 0) outward, t from the goal line into the field.
//   End:    the team-coloured turf of the last row of squares before each goal.
// Wall tiles: s along the wall over one square's length, t from the top edge (0) down.
// Wall top: s along the wall, t from the field side (0) outward.
// Frame tiles: s across a post or the bar, t along it.
enum FieldTile {
    kTilePlainLight,
    kTilePlainDark,
    kTileLineLight,
    kTileLineDark,
    kTileCircleLight,
    kTileCircleDark,
    kTileRedGoalLight,
    kTileRedGoalDark,
    kTileBlueGoalLight,
    kTileBlueGoalDark,
    kTileWallRed,
    kTileWallBlue,
    kTileWallTop,
    kTileFrameRed,
    kTileFrameBlue,
    kTileCircleArrowLight,
    kTileCircleArrowDark,
    kTileArrowLight,
    kTileArrowDark,
    kTileRedEndLight,
    kTileRedEndDark,
    kTileBlueEndLight,
    kTileBlueEndDark,
    kFieldTileCount
};

// --- skyDome: 1024 x 256, u around the horizon, v from the zenith (0) to the nadir (1). ---
constexpr int kSkyWidth = 1024;
constexpr int kSkyHeight = 256;
// Rows are spent where the camera looks (it never tilts): the band near the horizon gets most.
double SkyVOfElevation(double elevationDegrees);
double SkyElevationOfV(double v);
// Direction the world's one light comes from, as azimuth and elevation in degrees; the sky
// brightens its haze there. Azimuth a faces (sin a, 0, cos a).
constexpr double kSunAzimuth = -99.46;
constexpr double kSunElevation = 52.7;

// --- triRacer: 256 x 256 atlas; each face kind maps onto its own box (x, y, w, h). ---
struct TexelBox {
    int x, y, w, h;
};
constexpr int kCraftAtlasSize = 256;
constexpr TexelBox kCraftTop{0, 0, 128, 128};     // u across (left to right), v nose to tail
constexpr TexelBox kCraftSide{128, 0, 128, 64};   // u tail to nose, v top to bottom
constexpr TexelBox kCraftNose{128, 64, 64, 32};   // u across, v top to bottom
constexpr TexelBox kCraftRear{128, 96, 64, 32};   // u across, v top to bottom
constexpr TexelBox kCraftCanopy{0, 128, 64, 64};  // u across, v front to back
constexpr TexelBox kCraftSkirt{64, 128, 128, 32}; // u along the edge, v top to bottom
constexpr TexelBox kCraftFin{192, 64, 64, 64};    // u tail to front, v top to bottom
constexpr TexelBox kCraftBottom{64, 160, 64, 64}; // u across, v nose to tail

// Outline of the craft on the ground (x, z), counter-clockwise seen from above.
std::vector<std::array<double, 2>> CraftFootprint();
// The ground rectangle that the craft's shadow model covers: x from -halfWidth to halfWidth,
// z from zBack to zFront; its texture spans it with the front at the top row.
struct ShadowExtent {
    double halfWidth, zBack, zFront;
};
ShadowExtent CraftShadowExtent();

Mesh BuildField();
Mesh BuildSky();
Mesh BuildBall();
Mesh BuildCraft();
Mesh BuildBallShadow();
Mesh BuildCraftShadow();

Image PaintFieldTexture();
Image PaintSkyTexture();
Image PaintBallTexture();
Image PaintCraftTexture();
Image PaintBallShadowTexture();
Image PaintCraftShadowTexture();

Sound MakeCrash();
Sound MakeShoot();
Sound MakeScore();
Sound MakeBounce();

Tune ComposeTune();
