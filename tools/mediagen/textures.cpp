// Every bitmap the models name. Opaque textures end up 3-3-2 on the GL we run on, so their
// colours are the 3-3-2 levels themselves, flat or ordered-dithered; the two shadow bitmaps
// are blended 4-4-4-4, so their greys sit on the sixteen alpha steps.

#include "assets.h"
#include "det_math.h"

#include <cmath>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}

Image MakeImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    return image;
}

// Threshold of the 4 x 4 ordered dither at a texel, in (0, 1).
double Bayer(int x, int y) {
    static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

uint8_t DitherChannel(double value, int levels, double threshold) {
    const double steps = levels - 1;
    double index = std::floor(Clamp(value, 0.0, 255.0) / 255.0 * steps + threshold);
    index = Clamp(index, 0.0, steps);
    return static_cast<uint8_t>(std::floor(index * 255.0 / steps + 0.5));
}

// Writes the colour on the levels the texture's store holds per channel, dithered between the
// two nearest where it falls between.
void PutDithered(Image& image, int x, int y, Rgb c, int redLevels, int greenLevels,
                 int blueLevels) {
    const double t = Bayer(x, y);
    uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = DitherChannel(c.r, redLevels, t);
    p[1] = DitherChannel(c.g, greenLevels, t);
    p[2] = DitherChannel(c.b, blueLevels, t);
}

// Opaque textures are stored 3-3-2.
void Put332(Image& image, int x, int y, Rgb c) {
    PutDithered(image, x, y, c, 8, 8, 4);
}

// The sky's texture is stored 4-4-4-4: sixteen levels a channel.
void Put4444(Image& image, int x, int y, Rgb c) {
    PutDithered(image, x, y, c, 16, 16, 16);
}

// Shadow texel: ILLUMINANCE turns grey g into alpha 255 - g, so the grey is chosen on the
// sixteen alpha steps (multiples of 17) and dithered between them.
void PutShadow(Image& image, int x, int y, double alpha) {
    const double k = Clamp(std::floor(Clamp(alpha, 0.0, 1.0) * 15.0 + Bayer(x, y)), 0.0, 15.0);
    const uint8_t grey = static_cast<uint8_t>(255 - 17 * static_cast<int>(k));
    uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = p[1] = p[2] = grey;
}

// ---------------------------------------------------------------- checkField
const Rgb kGrassLight{109, 219, 85};
const Rgb kGrassDark{36, 146, 0};
const Rgb kLineWhite{255, 255, 255};
const Rgb kRedLight{255, 73, 85};
const Rgb kRedDark{219, 0, 0};
const Rgb kBlueLight{73, 146, 255};
const Rgb kBlueDark{0, 36, 170};
const Rgb kWallPanel{219, 219, 170};
const Rgb kWallJoint{146, 146, 170};
const Rgb kWallTop{146, 146, 170};
const Rgb kSideStripe{255, 219, 0};
const Rgb kRedStripe{255, 0, 0};
const Rgb kBlueStripe{0, 73, 255};
const Rgb kFrameRed{255, 36, 0};
const Rgb kFrameBlue{0, 73, 255};
constexpr double kLineWidth = 0.2;      // world units
constexpr double kCircleRadius = 4.0;   // centre circle
constexpr double kSpotRadius = 0.3;     // kick-off spot
constexpr double kGoalAreaRadius = 4.0; // team-coloured half disc before each goal
constexpr double kMouthHalf = 1.0;
constexpr int kFrameBands = 4; // white bands along each post and the bar

bool OnLine(double distance) {
    return std::fabs(distance) < kLineWidth / 2;
}

// Colour of floor tile `tile` at square coordinates (s, t) in world units from its origin.
Rgb FloorColour(int tile, double s, double t) {
    const bool light = tile == kTilePlainLight || tile == kTileLineLight ||
                       tile == kTileCircleLight || tile == kTileRedGoalLight ||
                       tile == kTileBlueGoalLight;
    const Rgb grass = light ? kGrassLight : kGrassDark;
    const double r = std::sqrt(s * s + t * t);
    switch (tile) {
    case kTileLineLight:
    case kTileLineDark:
        return t < kLineWidth / 2 ? kLineWhite : grass;
    case kTileCircleLight:
    case kTileCircleDark:
        if (t < kLineWidth / 2 || OnLine(r - kCircleRadius) || r < kSpotRadius) {
            return kLineWhite;
        }
        return grass;
    case kTileRedGoalLight:
    case kTileRedGoalDark:
    case kTileBlueGoalLight:
    case kTileBlueGoalDark: {
        const bool red = tile == kTileRedGoalLight || tile == kTileRedGoalDark;
        const Rgb team = red ? (light ? kRedLight : kRedDark) : (light ? kBlueLight : kBlueDark);
        if (OnLine(r - kGoalAreaRadius) || (t < kLineWidth && s < kMouthHalf)) {
            return kLineWhite;
        }
        return r < kGoalAreaRadius ? team : grass;
    }
    default:
        return grass;
    }
}

Rgb WallColour(int tile, double s, double t) {
    const double jointWidth = 0.015; // one thin seam where each panel starts
    if (tile == kTileWallTop) {
        return t < 0.12 ? kLineWhite : kWallTop;
    }
    if (tile == kTileFrameRed || tile == kTileFrameBlue) {
        const double band = t * kFrameBands - std::floor(t * kFrameBands);
        const bool white = band > 0.5 && band < 0.78;
        return white ? kLineWhite : (tile == kTileFrameRed ? kFrameRed : kFrameBlue);
    }
    if (s < jointWidth) {
        return kWallJoint;
    }
    if (t < 0.1) {
        return kLineWhite;
    }
    if (t > 0.35 && t < 0.65) {
        return tile == kTileWallRed ? kRedStripe
                                    : (tile == kTileWallBlue ? kBlueStripe : kSideStripe);
    }
    return kWallPanel;
}

// ---------------------------------------------------------------- skyDome
struct Key {
    double elevation;
    Rgb colour;
};
const Key kSkyKeys[] = {{0, {225, 215, 225}},
                        {4, {185, 210, 240}},
                        {12, {110, 165, 235}},
                        {30, {50, 110, 215}},
                        {90, {20, 50, 160}}};
const Key kGroundKeys[] = {{0, {80, 140, 70}}, {-30, {30, 70, 30}}, {-90, {30, 70, 30}}};
const Rgb kFarRange{120, 120, 190};
const Rgb kFarRangeHaze{175, 170, 210};
const Rgb kSnow{225, 225, 250};
const Rgb kNearHills{50, 105, 90};
const Rgb kNearHillsTop{80, 130, 100};
const Rgb kCloudLit{255, 255, 255};
const Rgb kCloudShade{195, 195, 225};
const Rgb kSunHaze{255, 230, 190};
constexpr uint32_t kSeedFarRange = 11;
constexpr uint32_t kSeedNearHills = 23;
constexpr uint32_t kSeedClouds = 37;

Rgb Ramp(const Key* keys, int count, double elevation) {
    for (int i = 0; i + 1 < count; ++i) {
        const double e0 = keys[i].elevation;
        const double e1 = keys[i + 1].elevation;
        const double lo = e0 < e1 ? e0 : e1;
        const double hi = e0 < e1 ? e1 : e0;
        if (elevation >= lo && elevation <= hi) {
            return Mix(keys[i].colour, keys[i + 1].colour, (elevation - e0) / (e1 - e0));
        }
    }
    return keys[count - 1].colour;
}

double FarRangeHeight(double azimuth) {
    const double n = PeriodicFbm(kSeedFarRange, azimuth / 360.0 * 10.0, 0.5, 10, 5);
    return 0.8 + 6.5 * Clamp((n - 0.32) / 0.6, 0.0, 1.0);
}

double NearHillsHeight(double azimuth) {
    const double n = PeriodicFbm(kSeedNearHills, azimuth / 360.0 * 16.0, 3.5, 16, 4);
    return 0.3 + 2.4 * n * n;
}

Rgb SkyColour(double azimuth, double elevation) {
    const double degree = kPi / 180.0;
    if (elevation < 0.0) {
        return Ramp(kGroundKeys, 3, elevation);
    }
    const double near = NearHillsHeight(azimuth);
    if (elevation < near) {
        return Mix(kNearHills, kNearHillsTop, elevation / near);
    }
    const double far = FarRangeHeight(azimuth);
    if (elevation < far) {
        if (far > 5.0 && elevation > far - 0.9) {
            return kSnow;
        }
        return Mix(kFarRangeHaze, kFarRange, Clamp(elevation / 4.0, 0.0, 1.0));
    }
    Rgb sky = Ramp(kSkyKeys, 5, elevation);
    // Warm haze in the quarter of the sky the light comes from.
    const double a = azimuth * degree, e = elevation * degree;
    const double sa = kSunAzimuth * degree, se = kSunElevation * degree;
    const double cosAngle = DetCos(e) * DetCos(se) * DetCos(a - sa) + DetSin(e) * DetSin(se);
    sky = Mix(sky, kSunHaze, 0.45 * SmoothStep(0.2, 0.75, cosAngle) * SmoothStep(25, 2, elevation));
    // Clouds: flattened blobs, thinning out toward the horizon and overhead.
    const double n = PeriodicFbm(kSeedClouds, azimuth / 360.0 * 28.0, elevation / 2.2, 28, 5);
    const double band = SmoothStep(1.5, 6.0, elevation) * SmoothStep(45.0, 24.0, elevation);
    const double cover = SmoothStep(0.54, 0.64, n) * band;
    const Rgb cloud = Mix(kCloudShade, kCloudLit, SmoothStep(0.58, 0.74, n));
    return Mix(sky, cloud, cover);
}

// ---------------------------------------------------------------- ball
const Rgb kBallOrange{255, 109, 0};
const Rgb kBallYellow{255, 255, 85};
constexpr int kBallGores = 6;
constexpr double kBallBandDegrees = 7.0; // white band around the middle

// ---------------------------------------------------------------- triRacer
const Rgb kLivery{36, 73, 255};
const Rgb kLiveryDark{0, 36, 170};
const Rgb kLiveryLight{109, 182, 255};
const Rgb kTrim{255, 255, 255};
const Rgb kGlow{0, 219, 255};
const Rgb kGlass{0, 36, 85};
const Rgb kGlassGlint{146, 219, 255};
const Rgb kMetal{73, 73, 85};
const Rgb kMetalDark{36, 36, 85};
const Rgb kExhaust{255, 146, 0};
const Rgb kExhaustCore{255, 255, 170};

// Each painter gets the point (u, v) in 0..1 of its box.
Rgb CraftTop(double u, double v) {
    const double fromCentre = std::fabs(u - 0.5);
    if (fromCentre > 0.06 && fromCentre < 0.11) {
        return kTrim; // twin racing stripes
    }
    // A chevron near the nose, pointing forward.
    const double chevron = v - 0.16 - fromCentre * 0.9;
    if (chevron > 0.0 && chevron < 0.07 && fromCentre > 0.11) {
        return kLiveryLight;
    }
    if (u < 0.04 || u > 0.96) {
        return kLiveryDark;
    }
    return kLivery;
}

Rgb CraftSide(double u, double v) {
    if (v > 0.38 && v < 0.52 && u > 0.08) {
        return kTrim;
    }
    if (v > 0.56 && v < 0.62 && u > 0.2) {
        return kGlow;
    }
    return v > 0.62 ? kLiveryDark : kLivery;
}

Rgb CraftNose(double u, double v) {
    (void)u;
    return v < 0.55 ? kTrim : kLiveryLight;
}

Rgb CraftRear(double u, double v) {
    // Two nozzles; the face is three times wider than tall, so stretch u back.
    for (int side = 0; side < 2; ++side) {
        const double cu = side == 0 ? 0.27 : 0.73;
        const double du = (u - cu) * 3.0;
        const double dv = v - 0.5;
        const double r = std::sqrt(du * du + dv * dv);
        if (r < 0.17) {
            return kExhaustCore;
        }
        if (r < 0.32) {
            return kExhaust;
        }
        if (r < 0.38) {
            return kMetal;
        }
    }
    return kMetalDark;
}

Rgb CraftCanopy(double u, double v) {
    const double glint = u * 0.8 + v;
    return (glint > 0.45 && glint < 0.58) || (glint > 0.66 && glint < 0.7) ? kGlassGlint : kGlass;
}

Rgb CraftSkirt(double u, double v) {
    (void)u;
    if (v > 0.72) {
        return kGlow;
    }
    return v < 0.2 ? kMetalDark : kMetal;
}

Rgb CraftFin(double u, double v) {
    if (v < 0.32) {
        return kTrim;
    }
    return u < 0.15 ? kLiveryDark : kLivery;
}

Rgb CraftBottom(double u, double v) {
    (void)u;
    (void)v;
    return kMetalDark;
}

void PaintBox(Image& image, const TexelBox& box, Rgb (*paint)(double, double)) {
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            const double u = (x + 0.5) / box.w;
            const double v = (y + 0.5) / box.h;
            Put332(image, box.x + x, box.y + y, paint(u, v));
        }
    }
}

// ---------------------------------------------------------------- shadows
constexpr double kShadowDarkness = 0.55; // alpha in the middle of a shadow
constexpr double kBallShadowCore = 0.3;  // fraction of the half side that is fully dark
constexpr double kBallShadowEdge = 0.95; // fraction at which it has faded out
constexpr double kCraftShadowSoftness = 0.16;

// Signed distance from (x, z) to a convex polygon, negative inside (exact inside, a slight
// underestimate outside near corners, which only rounds the shadow's corners).
double PolygonDistance(const std::vector<std::array<double, 2>>& poly, double x, double z) {
    double best = -1e30;
    const size_t n = poly.size();
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % n];
        area += a[0] * b[1] - b[0] * a[1];
    }
    const double orient = area > 0 ? 1.0 : -1.0;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % n];
        const double ex = b[0] - a[0], ez = b[1] - a[1];
        const double len = std::sqrt(ex * ex + ez * ez);
        // Outward normal of edge a->b for the polygon's orientation.
        const double nx = orient * ez / len, nz = -orient * ex / len;
        const double d = (x - a[0]) * nx + (z - a[1]) * nz;
        best = d > best ? d : best;
    }
    return best;
}

} // namespace

Image PaintFieldTexture() {
    Image image = MakeImage(kFieldAtlasSize, kFieldAtlasSize);
    for (int tile = 0; tile < kFieldTileCount; ++tile) {
        const int ox = (tile % 4) * kFieldTileSize;
        const int oy = (tile / 4) * kFieldTileSize;
        for (int y = 0; y < kFieldTileSize; ++y) {
            for (int x = 0; x < kFieldTileSize; ++x) {
                const double s = (x + 0.5) / kFieldTileSize;
                const double t = (y + 0.5) / kFieldTileSize;
                const Rgb c = tile < kTileWallSide
                                  ? FloorColour(tile, s * kFieldSquare, t * kFieldSquare)
                                  : WallColour(tile, s, t);
                Put332(image, ox + x, oy + y, c);
            }
        }
    }
    return image;
}

Image PaintSkyTexture() {
    Image image = MakeImage(kSkyWidth, kSkyHeight);
    for (int y = 0; y < kSkyHeight; ++y) {
        const double elevation = SkyElevationOfV((y + 0.5) / kSkyHeight);
        for (int x = 0; x < kSkyWidth; ++x) {
            const double azimuth = (x + 0.5) / kSkyWidth * 360.0;
            Put4444(image, x, y, SkyColour(azimuth, elevation));
        }
    }
    return image;
}

Image PaintBallTexture() {
    Image image = MakeImage(128, 64);
    for (int y = 0; y < image.height; ++y) {
        const double latitude = 90.0 - (y + 0.5) / image.height * 180.0;
        for (int x = 0; x < image.width; ++x) {
            const int gore = static_cast<int>((x + 0.5) / image.width * kBallGores);
            Rgb c = gore % 2 == 0 ? kBallOrange : kBallYellow;
            if (std::fabs(latitude) < kBallBandDegrees / 2) {
                c = kTrim;
            }
            Put332(image, x, y, c);
        }
    }
    return image;
}

Image PaintCraftTexture() {
    Image image = MakeImage(kCraftAtlasSize, kCraftAtlasSize);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Put332(image, x, y, kMetalDark);
        }
    }
    PaintBox(image, kCraftTop, CraftTop);
    PaintBox(image, kCraftSide, CraftSide);
    PaintBox(image, kCraftNose, CraftNose);
    PaintBox(image, kCraftRear, CraftRear);
    PaintBox(image, kCraftCanopy, CraftCanopy);
    PaintBox(image, kCraftSkirt, CraftSkirt);
    PaintBox(image, kCraftFin, CraftFin);
    PaintBox(image, kCraftBottom, CraftBottom);
    return image;
}

Image PaintBallShadowTexture() {
    Image image = MakeImage(64, 64);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double dx = (x + 0.5) / image.width * 2.0 - 1.0;
            const double dy = (y + 0.5) / image.height * 2.0 - 1.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            PutShadow(image, x, y,
                      kShadowDarkness * SmoothStep(kBallShadowEdge, kBallShadowCore, r));
        }
    }
    return image;
}

Image PaintCraftShadowTexture() {
    Image image = MakeImage(64, 64);
    const ShadowExtent e = CraftShadowExtent();
    const auto footprint = CraftFootprint();
    for (int y = 0; y < image.height; ++y) {
        const double z = e.zFront - (y + 0.5) / image.height * (e.zFront - e.zBack);
        for (int x = 0; x < image.width; ++x) {
            const double px = -e.halfWidth + (x + 0.5) / image.width * 2.0 * e.halfWidth;
            const double d = PolygonDistance(footprint, px, z);
            PutShadow(image, x, y, kShadowDarkness * SmoothStep(kCraftShadowSoftness, -0.08, d));
        }
    }
    return image;
}
