// Arithmetic that gives the same bits on every compiler and C library: our own sine, cosine
// and exponential, a small seeded generator and periodic value noise for the painters.
#pragma once

#include <cstdint>

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double DetSin(double x);
double DetCos(double x);
double DetExp(double x);
double DetTanh(double x);
double Clamp(double x, double lo, double hi);
double Lerp(double a, double b, double t);
// Hermite step from 0 at edge0 to 1 at edge1 (edge0 may be the larger one).
double SmoothStep(double edge0, double edge1, double x);

// SplitMix64: tiny, seedable, and identical everywhere.
struct Rng {
    uint64_t state;
};
Rng MakeRng(uint64_t seed);
uint32_t NextU32(Rng& rng);
double NextUnit(Rng& rng);   // [0, 1)
double NextSigned(Rng& rng); // [-1, 1)

// Hash of a lattice point to [0, 1).
double LatticeValue(uint32_t seed, int32_t x, int32_t y);
// Smooth value noise in [0, 1), repeating every periodX lattice cells along x.
double PeriodicNoise(uint32_t seed, double x, double y, int32_t periodX);
// Sum of octaves of PeriodicNoise, each twice the frequency and half the weight; in [0, 1).
double PeriodicFbm(uint32_t seed, double x, double y, int32_t periodX, int octaves);
