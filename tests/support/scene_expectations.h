// What set-up leaves in g_game, written out by hand (not taken from the scene code), for the
// tests that run the real SetupScene with and without media.
#pragma once

#include "game/game.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace scene_expectations {

// The welcome as it reaches the synthesizer: two sentences with a 250 ms pause between them.
constexpr const char* kWelcomeSsml =
    "Welcome to Skimflare. <break time=\"250ms\"/> Press space to begin.";

using Elements = std::array<float, 16>;

inline Elements Uniform(float scale, float x, float y, float z) {
    return {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1};
}

// Turned about the vertical axis by heading (the model's +z then faces (sin h, 0, cos h)).
inline Elements Heading(float heading, float x, float y, float z) {
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
}

inline void ExpectTransform(const Matrix4& actual, const Elements& expected, const char* slot) {
    for (int i = 0; i < 16; ++i) {
        const float tolerance = 1e-6f * std::fmax(1.0f, std::fabs(expected[i]));
        EXPECT_NEAR(actual.m[i], expected[i], tolerance) << slot << " element " << i;
    }
}

// Every slot's placement, the start heading and the match's first state. The placements are
// made whether or not the slot's model loaded.
inline void ExpectSetUpPlacements(const Game& game) {
    ExpectTransform(game.models[kSlotSky].transform, Uniform(200, 0, 0, 0), "sky");
    ExpectTransform(game.models[kSlotBallShadow].transform, Uniform(0.35f, 0, 0.1f, 0),
                    "ball shadow");
    ExpectTransform(game.models[kSlotCraftShadow].transform, Uniform(1, 0, 0, 0), "craft shadow");
    ExpectTransform(game.models[kSlotField].transform, Uniform(50, 0, 0, 0), "field");
    ExpectTransform(game.models[kSlotBall].transform, Uniform(0.25f, 0, 1, 0), "ball");
    ExpectTransform(game.models[kSlotOpponent].transform, Heading(-1.57f, -10, 1, 0), "opponent");
    EXPECT_EQ(game.heading, -1.57f);
    EXPECT_EQ(game.matchState, kMatchReturning);
    EXPECT_EQ(game.score[0], 0);
    EXPECT_EQ(game.score[1], 0);
    EXPECT_STREQ(game.hud.text, "Press SPACE.");
}

// The six model files in the order set-up loads them, with the slot each one fills.
struct ModelFile {
    const char* file;
    ModelSlot slot;
};
constexpr ModelFile kModelFiles[] = {
    {"skyDome.a3f", kSlotSky},           {"ballShadow.a3f", kSlotBallShadow},
    {"triShadow.a3f", kSlotCraftShadow}, {"triRacer.a3f", kSlotOpponent},
    {"checkField.a3f", kSlotField},      {"ball.a3f", kSlotBall},
};

} // namespace scene_expectations
