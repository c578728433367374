// The match's own random numbers, kept in the game record: the C library's rand() sequence for
// the same seed, drawn from no one else. The libraries the game loads (the synthesizer, the
// speech engine, the GL driver) call rand() on threads of their own, so the shared generator
// would give a match different draws from run to run, and a recorded match could not be played
// back.
#pragma once

#include <cstdint>

// The largest value a draw takes, as the C library's RAND_MAX.
constexpr uint32_t kMatchRandomMax = 2147483647u;

struct MatchRandom {
    uint32_t seed;
    // The additive generator's last 34 values and the index of the newest.
    uint32_t values[34];
    uint32_t newest;
};

// Starts the sequence srand(seed) starts (a seed of 0 draws as 1 does).
void SeedMatchRandom(MatchRandom& random, uint32_t seed);

// The next draw, 0 to kMatchRandomMax: what rand() returns after the same seed and draws.
uint32_t DrawMatchRandom(MatchRandom& random);
