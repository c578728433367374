#include "game/match_random.h"

namespace {

constexpr uint32_t kLag = 31;
constexpr uint32_t kShortLag = 3;
constexpr uint32_t kKept = 34;
// The first draws after seeding are thrown away, ten for every word of state.
constexpr uint32_t kDiscarded = 310;

uint32_t Back(const MatchRandom& random, uint32_t steps) {
    return random.values[(random.newest + kKept - steps) % kKept];
}

void Step(MatchRandom& random) {
    const uint32_t value = Back(random, kLag - 1) + Back(random, kShortLag - 1);
    random.newest = (random.newest + 1) % kKept;
    random.values[random.newest] = value;
}

} // namespace

void SeedMatchRandom(MatchRandom& random, uint32_t seed) {
    random.seed = seed;
    // The state's first words come from the minimal standard generator, in the signed
    // arithmetic the C library uses for it.
    int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
    random.values[0] = static_cast<uint32_t>(word);
    for (uint32_t i = 1; i < kLag; ++i) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        int64_t next = 16807 * lo - 2836 * hi;
        if (next < 0) {
            next += 2147483647;
        }
        word = static_cast<int32_t>(next);
        random.values[i] = static_cast<uint32_t>(word);
    }
    for (uint32_t i = kLag; i < kKept; ++i) {
        random.values[i] = random.values[i - kLag];
    }
    random.newest = kKept - 1;
    for (uint32_t i = 0; i < kDiscarded; ++i) {
        Step(random);
    }
}

uint32_t DrawMatchRandom(MatchRandom& random) {
    Step(random);
    // The lowest bit is the least random one and is dropped.
    return random.values[random.newest] >> 1;
}
