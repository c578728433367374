// Every bitmap the models name. Opaque textures end up 3-3-2 on the GL we run on, the sky and
// the two shadows 4-4-4-4: each is painted in full colour and then put on its store's levels
// by error diffusion, so flat colours stay exact and gradients turn into an even grain.

#include "assets.h"
#include "det_math.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}

// The colours a texture is painted in, before they are put on the levels its store holds.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colour; // width * height, rows from the top
};

Canvas MakeCanvas(int width, int height) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.colour.assign(static_cast<size_t>(width) * height, Rgb{0, 0, 0});
    return canvas;
}

void Put(Canvas& canvas, int x, int y, Rgb c) {
    canvas.colour[static_cast<size_t>(y) * canvas.width + x] = c;
}

// Puts every colour on the levels the texture's store holds per channel. What rounding takes
// from one texel goes on to its neighbours (Floyd and Steinberg's weights, each row walked the
// other way from the last), so a gradient between two levels comes out as an even grain with
// no repeating pattern. Colours that sit on a level stay exactly as painted.
Image Quantize(const Canvas& canvas, int redLevels, int greenLevels, int blueLevels) {
    Image image;
    image.width = canvas.width;
    image.height = canvas.height;
    image.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 0);
    const int levels[3] = {redLevels, greenLevels, blueLevels};
    const size_t w = static_cast<size_t>(canvas.width);
    // Error carried into this row and the next, per channel, with a texel of margin each side.
    std::vector<double> here((w + 2) * 3, 0.0), below((w + 2) * 3, 0.0);
    for (int y = 0; y < canvas.height; ++y) {
        const bool leftward = y % 2 == 1;
        for (size_t k = 0; k < w; ++k) {
            const size_t x = leftward ? w - 1 - k : k;
            const Rgb& c = canvas.colour[y * w + x];
            const double want[3] = {c.r, c.g, c.b};
            for (int ch = 0; ch < 3; ++ch) {
                const double steps = levels[ch] - 1;
                const double v = Clamp(want[ch] + here[(x + 1) * 3 + ch], 0.0, 255.0);
                const double index = std::floor(v / 255.0 * steps + 0.5);
                const double level = std::floor(index * 255.0 / steps + 0.5);
                image.rgb[(y * w + x) * 3 + ch] = static_cast<uint8_t>(level);
                const double error = v - level;
                const size_t ahead = leftward ? x : x + 2;
                const size_t behind = leftward ? x + 2 : x;
                here[ahead * 3 + ch] += error * 7.0 / 16.0;
                below[behind * 3 + ch] += error * 3.0 / 16.0;
                below[(x + 1) * 3 + ch] += error * 5.0 / 16.0;
                below[ahead * 3 + ch] += error * 1.0 / 16.0;
            }
        }
        here.swap(below);
        std::fill(below.begin(), below.end(), 0.0);
    }
    return image;
}

// Opaque textures are stored 3-3-2.
Image Quantize332(const Canvas& canvas) {
    return Quantize(canvas, 8, 8, 4);
}

// The sky's texture is stored 4-4-4-4: sixteen levels a channel.
Image Quantize4444(const Canvas& canvas) {
    return Quantize(canvas, 16, 16, 16);
}

// Shadow texel: ILLUMINANCE turns grey g into alpha 255 - g, so the grey goes onto the
// sixteen alpha steps (multiples of 17).
void PutShadow(Canvas& canvas, int x, int y, double alpha) {
    const double grey = 255.0 * (1.0 - Clamp(alpha, 0.0, 1.0));
    Put(canvas, x, y, Rgb{grey, grey, grey});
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

const Rgb kArrowRed{219, 0, 0};
const Rgb kRedEndLight{255, 146, 170};
const Rgb kRedEndDark{182, 73, 85};
const Rgb kBlueEndLight{146, 182, 255};
const Rgb kBlueEndDark{73, 109, 170};
// Arrows toward the red goal: chevrons every kArrowPeriod from the kick-off spot on, their
// tips kArrowTip into each period; the arms sweep back kArrowSweep per unit from the middle.
constexpr double kArrowPeriod = 2.5; // divides the square, so every arrow square is alike
constexpr double kArrowTip = 2.1;
constexpr double kArrowSweep = 0.75;
constexpr double kArrowThickness = 0.5;
constexpr double kArrowHalfWidth = 1.2;
constexpr double kArrowStart = 1.0; // no arrow over the spot

bool OnLine(double distance) {
    return std::fabs(distance) < kLineWidth / 2;
}

// s across the field from the centre column's middle, d along it toward the red goal.
bool OnArrow(double s, double d) {
    if (s > kArrowHalfWidth || d < kArrowStart) {
        return false;
    }
    const double into = d - kArrowPeriod * std::floor(d / kArrowPeriod);
    const double behindTip = kArrowTip - s * kArrowSweep - into;
    return behindTip >= 0.0 && behindTip < kArrowThickness;
}

bool LightTile(int tile) {
    switch (tile) {
    case kTilePlainLight:
    case kTileLineLight:
    case kTileCircleLight:
    case kTileRedGoalLight:
    case kTileBlueGoalLight:
    case kTileCircleArrowLight:
    case kTileArrowLight:
    case kTileRedEndLight:
    case kTileBlueEndLight:
        return true;
    default:
        return false;
    }
}

// Colour of floor tile `tile` at square coordinates (s, t) in world units from its origin.
Rgb FloorColour(int tile, double s, double t) {
    const bool light = LightTile(tile);
    const Rgb grass = light ? kGrassLight : kGrassDark;
    const Rgb redEnd = light ? kRedEndLight : kRedEndDark;
    const Rgb blueEnd = light ? kBlueEndLight : kBlueEndDark;
    const double r = std::sqrt(s * s + t * t);
    switch (tile) {
    case kTileLineLight:
    case kTileLineDark:
        return t < kLineWidth / 2 ? kLineWhite : grass;
    case kTileCircleLight:
    case kTileCircleDark:
    case kTileCircleArrowLight:
    case kTileCircleArrowDark:
        if (t < kLineWidth / 2 || OnLine(r - kCircleRadius) || r < kSpotRadius) {
            return kLineWhite;
        }
        if ((tile == kTileCircleArrowLight || tile == kTileCircleArrowDark) && OnArrow(s, t)) {
            return kArrowRed;
        }
        return grass;
    case kTileArrowLight:
    case kTileArrowDark:
        // The square next to the circle's: its t starts one square from the half-way line.
        return OnArrow(s, t + kFieldSquare) ? kArrowRed : grass;
    case kTileRedEndLight:
    case kTileRedEndDark:
        return redEnd;
    case kTileBlueEndLight:
    case kTileBlueEndDark:
        return blueEnd;
    case kTileRedGoalLight:
    case kTileRedGoalDark:
    case kTileBlueGoalLight:
    case kTileBlueGoalDark: {
        const bool red = tile == kTileRedGoalLight || tile == kTileRedGoalDark;
        const Rgb team = red ? (light ? kRedLight : kRedDark) : (light ? kBlueLight : kBlueDark);
        if (OnLine(r - kGoalAreaRadius) || (t < kLineWidth && s < kMouthHalf)) {
            return kLineWhite;
        }
        return r < kGoalAreaRadius ? team : (red ? redEnd : blueEnd);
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
        return tile == kTileWallRed ? kRedStripe : kBlueStripe;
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
constexpr uint32_t kSeedSnow = 41;
constexpr int kFarPeakCount = 22;
constexpr double kSnowLine = 5.0; // degrees of elevation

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

// The far range: peaks standing at random bearings, each a steep cone in elevation, with a
// rough fringe of small crags along the ridge.
struct Peak {
    double azimuth, height, slopeLeft, slopeRight;
};

std::vector<Peak> FarPeaks() {
    Rng rng = MakeRng(kSeedFarRange);
    std::vector<Peak> peaks;
    for (int i = 0; i < kFarPeakCount; ++i) {
        const double azimuth = (i + 0.15 + 0.7 * NextUnit(rng)) * 360.0 / kFarPeakCount;
        const double height = 2.5 + 5.0 * NextUnit(rng);
        const double slopeLeft = 0.3 + 0.5 * NextUnit(rng);
        const double slopeRight = 0.3 + 0.5 * NextUnit(rng);
        peaks.push_back({azimuth, height, slopeLeft, slopeRight});
        // A lower shoulder on the gentler flank.
        const double side = slopeLeft < slopeRight ? -1.0 : 1.0;
        const double gentle = slopeLeft < slopeRight ? slopeLeft : slopeRight;
        const double away = (0.3 + 0.3 * NextUnit(rng)) * height / gentle;
        const double shoulder = height - gentle * away + 0.6 + 0.8 * NextUnit(rng);
        peaks.push_back({azimuth + side * away, shoulder, 0.9, 0.9});
    }
    return peaks;
}

double FarRangeHeight(double azimuth) {
    static const std::vector<Peak> peaks = FarPeaks();
    // Foothills join the peaks into one range.
    double height = 1.0 + 1.6 * PeriodicFbm(kSeedFarRange + 2, azimuth / 360.0 * 24.0, 0.5, 24, 3);
    for (const Peak& p : peaks) {
        double d = azimuth - p.azimuth;
        d = d > 180.0 ? d - 360.0 : (d < -180.0 ? d + 360.0 : d);
        const double h = p.height - (d < 0.0 ? -d * p.slopeLeft : d * p.slopeRight);
        height = h > height ? h : height;
    }
    const double crags = PeriodicFbm(kSeedFarRange + 1, azimuth / 360.0 * 120.0, 0.5, 120, 3);
    return height + 0.7 * (crags - 0.5);
}

// Snow lies above a ragged line, so only the peaks that reach it wear caps, shaped like them.
double SnowLine(double azimuth) {
    const double n = PeriodicFbm(kSeedSnow, azimuth / 360.0 * 60.0, 1.5, 60, 3);
    return kSnowLine + 1.4 * (n - 0.5);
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
        if (elevation > SnowLine(azimuth)) {
            // A little darker toward its lower edge, where the rock shows through.
            return Mix(kFarRange, kSnow, SmoothStep(0.0, 0.6, elevation - SnowLine(azimuth)));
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
// Red and white gores with dark seams: it stands out from the green turf and the blue sky
// from one end of the field to the other.
const Rgb kBallRed{255, 0, 0};
const Rgb kBallWhite{255, 255, 255};
const Rgb kBallSeamColour{36, 0, 85};
constexpr int kBallGores = 6;
constexpr double kBallSeam = 0.06;       // of a gore's width, each side
constexpr double kBallBandDegrees = 8.0; // dark band around the middle

// ---------------------------------------------------------------- triRacer
const Rgb kLivery{73, 146, 255};
const Rgb kLiveryDark{36, 73, 255};
const Rgb kLiveryLight{146, 219, 255};
const Rgb kTrim{255, 255, 255};
const Rgb kGlow{0, 219, 255};
const Rgb kGlass{0, 36, 85};
const Rgb kGlassGlint{146, 219, 255};
const Rgb kMetal{146, 146, 170};
const Rgb kMetalDark{73, 73, 170};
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

void PaintBox(Canvas& canvas, const TexelBox& box, Rgb (*paint)(double, double)) {
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            const double u = (x + 0.5) / box.w;
            const double v = (y + 0.5) / box.h;
            Put(canvas, box.x + x, box.y + y, paint(u, v));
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
    Canvas canvas = MakeCanvas(kFieldAtlasWidth, kFieldAtlasHeight);
    for (int tile = 0; tile < kFieldTileCount; ++tile) {
        const int ox = (tile % kFieldAtlasColumns) * kFieldTileSize;
        const int oy = (tile / kFieldAtlasColumns) * kFieldTileSize;
        for (int y = 0; y < kFieldTileSize; ++y) {
            for (int x = 0; x < kFieldTileSize; ++x) {
                const double s = (x + 0.5) / kFieldTileSize;
                const double t = (y + 0.5) / kFieldTileSize;
                const bool floor = tile < kTileWallRed || tile >= kTileCircleArrowLight;
                const Rgb c = floor ? FloorColour(tile, s * kFieldSquare, t * kFieldSquare)
                                    : WallColour(tile, s, t);
                Put(canvas, ox + x, oy + y, c);
            }
        }
    }
    return Quantize332(canvas);
}

Image PaintSkyTexture() {
    Canvas canvas = MakeCanvas(kSkyWidth, kSkyHeight);
    for (int y = 0; y < kSkyHeight; ++y) {
        const double elevation = SkyElevationOfV((y + 0.5) / kSkyHeight);
        for (int x = 0; x < kSkyWidth; ++x) {
            const double azimuth = (x + 0.5) / kSkyWidth * 360.0;
            Put(canvas, x, y, SkyColour(azimuth, elevation));
        }
    }
    return Quantize4444(canvas);
}

Image PaintBallTexture() {
    Canvas canvas = MakeCanvas(128, 64);
    for (int y = 0; y < canvas.height; ++y) {
        const double latitude = 90.0 - (y + 0.5) / canvas.height * 180.0;
        for (int x = 0; x < canvas.width; ++x) {
            const double gores = (x + 0.5) / canvas.width * kBallGores;
            const double inGore = gores - std::floor(gores);
            Rgb c = static_cast<int>(gores) % 2 == 0 ? kBallRed : kBallWhite;
            if (inGore < kBallSeam || inGore > 1.0 - kBallSeam ||
                std::fabs(latitude) < kBallBandDegrees / 2) {
                c = kBallSeamColour;
            }
            Put(canvas, x, y, c);
        }
    }
    return Quantize332(canvas);
}

Image PaintCraftTexture() {
    Canvas canvas = MakeCanvas(kCraftAtlasSize, kCraftAtlasSize);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            Put(canvas, x, y, kMetalDark);
        }
    }
    PaintBox(canvas, kCraftTop, CraftTop);
    PaintBox(canvas, kCraftSide, CraftSide);
    PaintBox(canvas, kCraftNose, CraftNose);
    PaintBox(canvas, kCraftRear, CraftRear);
    PaintBox(canvas, kCraftCanopy, CraftCanopy);
    PaintBox(canvas, kCraftSkirt, CraftSkirt);
    PaintBox(canvas, kCraftFin, CraftFin);
    PaintBox(canvas, kCraftBottom, CraftBottom);
    return Quantize332(canvas);
}

Image PaintBallShadowTexture() {
    Canvas canvas = MakeCanvas(64, 64);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const double dx = (x + 0.5) / canvas.width * 2.0 - 1.0;
            const double dy = (y + 0.5) / canvas.height * 2.0 - 1.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            PutShadow(canvas, x, y,
                      kShadowDarkness * SmoothStep(kBallShadowEdge, kBallShadowCore, r));
        }
    }
    return Quantize4444(canvas);
}

Image PaintCraftShadowTexture() {
    Canvas canvas = MakeCanvas(64, 64);
    const ShadowExtent e = CraftShadowExtent();
    const auto footprint = CraftFootprint();
    for (int y = 0; y < canvas.height; ++y) {
        const double z = e.zFront - (y + 0.5) / canvas.height * (e.zFront - e.zBack);
        for (int x = 0; x < canvas.width; ++x) {
            const double px = -e.halfWidth + (x + 0.5) / canvas.width * 2.0 * e.halfWidth;
            const double d = PolygonDistance(footprint, px, z);
            PutShadow(canvas, x, y, kShadowDarkness * SmoothStep(kCraftShadowSoftness, -0.08, d));
        }
    }
    return Quantize4444(canvas);
}
