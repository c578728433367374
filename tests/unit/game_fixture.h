// A clean g_game for the match tests: the state start-up leaves before the first frame, with
// no window, GL context, media or sound.
#pragma once

#include "audio/voices.h"
#include "audio/voices_backend.h"
#include "game/game.h"
#include "game/match.h"
#include "game/player_input.h"
#include "game/scene.h"
#include "game/vector_ops.h"
#include "hud/hud.h"
#include "render/transform.h"
#include "tests/support/scene_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct SoundCall {
    SoundSource source;
    int index;
    float baseRate;
};
inline std::vector<SoundCall> g_soundCalls;
inline void RecordSoundCall(SoundSource source, int index, float baseRate) {
    g_soundCalls.push_back({source, index, baseRate});
}
// Records every call and starts nothing.
constexpr VoicesBackend kRecordedSounds{RecordSoundCall};

// The player's input the match tests hand UpdateMatch: at rest, no kick, until a test sets it.
inline PlayerInput g_matchInput{};

// Where set-up finds no media: every model fails with its box and every placement is made
// on the empty slots.
constexpr const char* kNoMediaBeside = "/nonexistent-skimflare-test/skimflare";

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Game& game = g_game;
        ResetObjects(game);
        for (Model& model : game.models) {
            model.motion = {0.0f, 0.0f, 0.0f};
            model.loaded = 0;
        }
        // What start-up sets before the first frame.
        game.eye = {0.0f, 1.0f, 2.0f};
        game.lookAt = {0.0f, 1.0f, 0.0f};
        game.up = {0.0f, 1.0f, 0.0f};
        g_matchInput = PlayerInput{};
        game.paused = false;
        game.focusFrozen = false;
        game.frameDelta = 0.03f;
        // The placements, the start heading and the match's first state come from set-up
        // itself, on a machine without media, joystick, sound, music or speech.
        {
            const scene_hooks::Installed noMedia({kNoMediaBeside});
            SetupScene();
        }
        // Four different indices, all negative so that no voice starts: the recorded calls
        // tell the sounds apart.
        game.crashSound = -11;
        game.shootSound = -12;
        game.scoreSound = -13;
        game.bounceSound = -14;
        g_soundCalls.clear();
        SetVoicesBackend(&kRecordedSounds);
        // A loaded craft model leaves kOpponentChase, the chase mode, in its slot.
        game.models[kSlotOpponent].loaded = 1;
        game.opponentHeading = 0.0f;
        // No strip pixels: the HUD only remembers its text.
        HudRelease(game.hud);
        game.hud.text[0] = '\0';
        SeedMatchRandom(game.random, 1);
    }
    void TearDown() override { SetVoicesBackend(nullptr); }

    // Every PlaySound call since SetUp as "<sound> at <object>", with " x<rate>" for a base
    // rate other than 1.
    static std::vector<std::string> SoundsPlayed() {
        const Game& game = g_game;
        std::vector<std::string> played;
        for (const SoundCall& call : g_soundCalls) {
            std::string text = call.index == game.crashSound    ? "crash"
                               : call.index == game.shootSound  ? "shoot"
                               : call.index == game.scoreSound  ? "score"
                               : call.index == game.bounceSound ? "bounce"
                                                                : std::to_string(call.index);
            const SoundSource at = call.source;
            text += at == SourceAtPositionOf(game.models[kSlotBall].transform) ? " at the ball"
                    : at == SourceAt(game.models[kSlotOpponent].motion)
                        ? " at the craft's next position"
                    : at == SourceAtPositionOf(game.models[kSlotOpponent].transform)
                        ? " at the craft"
                        : " elsewhere";
            if (call.baseRate != 1.0f) {
                text += " x" + std::to_string(call.baseRate);
            }
            played.push_back(text);
        }
        return played;
    }

    static Vec3 BallAt() { return PositionOf(g_game.models[kSlotBall].transform); }
    static Vec3 OpponentAt() { return PositionOf(g_game.models[kSlotOpponent].transform); }
    static int32_t Mode() { return g_game.models[kSlotOpponent].loaded; }

    static void PlaceBall(Vec3 position, Vec3 velocity) {
        SetPosition(g_game.models[kSlotBall].transform, position);
        g_game.models[kSlotBall].motion = velocity;
    }

    // Puts the opponent where play would have it: transform from heading and position.
    static void PlaceOpponent(Vec3 position, float heading, int32_t mode) {
        g_game.opponentHeading = heading;
        SetTransform(g_game.models[kSlotOpponent].transform, {0.0f, heading, 0.0f}, position);
        g_game.models[kSlotOpponent].motion = position;
        g_game.models[kSlotOpponent].loaded = mode;
    }

    // The player's craft at a standstill: throttle 0.25 and no steering.
    static void PlacePlayer(Vec3 eye, float heading) {
        g_game.eye = eye;
        g_game.heading = heading;
        const Vec3 facing = Facing(heading);
        g_game.lookAt = {eye.x + facing.x, eye.y, eye.z + facing.z};
        g_matchInput.steer = 0.0f;
        g_matchInput.throttle = 0.25f;
    }
};

inline void ExpectVec3Near(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}
