// The match's own generator draws what the C library's rand() draws after the same seed, so
// matches go as they always went, and no other caller of rand() changes a match's draws.
#include "game/match_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(MatchRandomTest, DrawsTheCLibrarySequenceForEverySeed) {
    // 0 seeds as 1; seeds of 2^31 and above are negative in the library's signed seeding.
    for (uint32_t seed : {0u, 1u, 2u, 42u, 127773u, 2147483647u, 2147483648u, 4294967295u,
                          3000000000u, 123456789u}) {
        MatchRandom random;
        SeedMatchRandom(random, seed);
        std::srand(seed);
        for (int draw = 0; draw < 2000; ++draw) {
            ASSERT_EQ(DrawMatchRandom(random), static_cast<uint32_t>(std::rand()))
                << "seed " << seed << ", draw " << draw;
        }
        EXPECT_EQ(random.seed, seed);
    }
}

TEST(MatchRandomTest, OtherCallersOfRandDoNotMoveTheMatchsDraws) {
    MatchRandom quiet;
    MatchRandom busy;
    SeedMatchRandom(quiet, 2024);
    SeedMatchRandom(busy, 2024);
    std::srand(5);
    for (int draw = 0; draw < 100; ++draw) {
        // A library on another thread would do this between the match's draws.
        static_cast<void>(std::rand());
        ASSERT_EQ(DrawMatchRandom(busy), DrawMatchRandom(quiet)) << "draw " << draw;
    }
}

} // namespace
