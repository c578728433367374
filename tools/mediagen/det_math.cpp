/*
 * Computes sine, cosine, exponential and hyperbolic tangent from basic arithmetic, floor and
 * ldexp, next to seeded random numbers and tiling noise. The trigonometric functions reduce their
 * argument to a short range, then sum a fixed number of series terms. Random draws advance the
 * caller's Rng, so their order matters; the noise hashes seed and coordinates and keeps no state.
 */
#include "det_math.h"

#include <cmath>

namespace {

// Taylor series of sine on [-pi/2, pi/2]; the last term is below 1e-12 there.
double SinKernel(double x) {
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 8; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

} // namespace

double DetSin(double x) {
    double r = x - kTwoPi * std::floor(x / kTwoPi + 0.5); // [-pi, pi]
    // sin(pi - r) equals sin(r), so the fold keeps the value: 2.5 becomes about 0.6416, and both
    // have sine 0.598.
    if (r > kPi / 2) {
        r = kPi - r;
    } else if (r < -kPi / 2) {
        r = -kPi - r;
    }
    return SinKernel(r);
}

double DetCos(double x) {
    return DetSin(x + kPi / 2);
}

double DetExp(double x) {
    if (x < -700.0) {
        return 0.0;
    }
    const double ln2 = 0.69314718055994530942;
    const double k = std::floor(x / ln2 + 0.5);
    const double r = x - k * ln2; // |r| <= 0.35
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term = term * r / static_cast<double>(n);
        sum += term;
    }
    // Multiplies by 2^k: for x = 1, k is 1, r about 0.3069 and sum about 1.3591, which doubles to
    // 2.7183.
    return std::ldexp(sum, static_cast<int>(k));
}

double DetTanh(double x) {
    // Beyond 20 the result rounds to 1 in a double anyway, and returning early keeps a large x
    // from giving infinity over infinity.
    if (x > 20.0) {
        return 1.0;
    }
    if (x < -20.0) {
        return -1.0;
    }
    const double e = DetExp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

double Clamp(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double SmoothStep(double edge0, double edge1, double x) {
    const double t = Clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Rng MakeRng(uint64_t seed) {
    return Rng{seed};
}

uint32_t NextU32(Rng& rng) {
    rng.state += 0x9E3779B97F4A7C15ull;
    uint64_t z = rng.state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    return static_cast<uint32_t>(z >> 32);
}

double NextUnit(Rng& rng) {
    return static_cast<double>(NextU32(rng)) / 4294967296.0;
}

double NextSigned(Rng& rng) {
    return NextUnit(rng) * 2.0 - 1.0;
}

double LatticeValue(uint32_t seed, int32_t x, int32_t y) {
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967296.0;
}

double PeriodicNoise(uint32_t seed, double x, double y, int32_t periodX) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double tx = x - fx;
    const double ty = y - fy;
    int32_t ix = static_cast<int32_t>(fx) % periodX;
    // % keeps the sign of the dividend: column -1 with period 8 becomes 7. periodX must be
    // positive.
    if (ix < 0) {
        ix += periodX;
    }
    const int32_t ix1 = (ix + 1) % periodX;
    const int32_t iy = static_cast<int32_t>(fy);
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double a = Lerp(LatticeValue(seed, ix, iy), LatticeValue(seed, ix1, iy), sx);
    const double b = Lerp(LatticeValue(seed, ix, iy + 1), LatticeValue(seed, ix1, iy + 1), sx);
    return Lerp(a, b, sy);
}

double PeriodicFbm(uint32_t seed, double x, double y, int32_t periodX, int octaves) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    double scale = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // The period doubles along with the frequency, so each octave still repeats after periodX
        // units of the unscaled x.
        sum += weight * PeriodicNoise(seed + static_cast<uint32_t>(o) * 101u, x * scale, y * scale,
                                      periodX * static_cast<int32_t>(scale));
        total += weight;
        weight *= 0.5;
        scale *= 2.0;
    }
    // Three octaves weigh 0.875 in total, and dividing by that restores the full range. octaves
    // must be at least 1.
    return sum / total;
}
