#include "game/scene.h"

#include "audio/midi_loader.h"
#include "audio/mixer.h"
#include "audio/sequencer.h"
#include "audio/speech.h"
#include "audio/wav_loader.h"
#include "game/draw_order.h"
#include "game/game.h"
#include "hud/hud.h"
#include "input/gamepad.h"
#include "input/joystick.h"
#include "render/frame.h"
#include "render/model.h"
#include "render/transform.h"

namespace {

// The welcome's pause between its two sentences is speech markup inside the text.
constexpr const char* kWelcome =
    "Welcome to Skimflare. <silence msec=\"250\"/> Press space to begin.";

constexpr float kHearingRange = 300.0f;

// Scales the rotation block (elements 0-2, 4-6, 8-10) about the model's origin; the factor is
// applied in double and each element stored back as float.
void ScaleRotationBlock(Matrix4& transform, double factor) {
    static const int kBlock[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i : kBlock) {
        transform.m[i] = static_cast<float>(transform.m[i] * factor);
    }
}

} // namespace

void SetupScene() {
    Game& game = g_game;
    // The joystick and the pad first: starting their layers changes settings that an audio
    // thread reads as it starts, so no sound device opens before they are up.
    JoystickOpen(game.joystick);
    // A first look for a pad starts SDL's game-controller layer while loading, not in a frame.
    GamepadPoll(game.gamepad);
    SpeechOpen();
    if (SpeechAvailable()) {
        Say(kWelcome);
    }

    // Each placement runs whether or not its load succeeded: the simulation still uses the
    // transform of an empty slot.
    LoadModel(game.models[kSlotSky], "skyDome.a3f");
    ScaleRotationBlock(game.models[kSlotSky].transform, kSkyScale);
    LoadModel(game.models[kSlotBallShadow], "ballShadow.a3f");
    SetScaledTransform(game.models[kSlotBallShadow].transform,
                       {kBallShadowScale, kBallShadowScale, kBallShadowScale}, {0.0f, 0.0f, 0.0f},
                       {0.0f, 0.1f, 0.0f});
    LoadModel(game.models[kSlotCraftShadow], "triShadow.a3f");
    LoadModel(game.models[kSlotOpponent], "triRacer.a3f");
    SetTransform(game.models[kSlotOpponent].transform, {0.0f, -1.57f, 0.0f}, {-10.0f, 1.0f, 0.0f});
    LoadModel(game.models[kSlotField], "checkField.a3f");
    ScaleRotationBlock(game.models[kSlotField].transform, kFieldScale);
    LoadModel(game.models[kSlotBall], "ball.a3f");
    SetTransform(game.models[kSlotBall].transform, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    ScaleRotationBlock(game.models[kSlotBall].transform, kBallScale);
    KeepEnlargedTexturesToOneFilter(game);

    AudioOpen(&game.eye, &game.lookAt, kHearingRange);
    game.crashSound = LoadSound("crash.wav");
    game.shootSound = LoadSound("shoot.wav");
    game.scoreSound = LoadSound("score.wav");
    game.bounceSound = LoadSound("bounce.wav");

    // The strip: 160 x 30 pixels at the picture's bottom left.
    HudCreate(game.hud, 0, kPictureHeight - 30, 160, kPictureHeight);

    MusicOpen();
    if (MusicIsOpen()) {
        MusicStop();
        if (LoadMusic(SequencerMusic()) != 0) {
            MusicPlay();
        }
    } else {
        ReportOversizedTune();
    }

    // The first frames glide everything to the kick-off places.
    game.matchState = kMatchReturning;
    game.score[0] = 0;
    game.score[1] = 0;
    HudClear(game.hud);
    HudDrawText(game.hud, "Press SPACE.");
    game.heading = -1.57f;
}

void DrawScene() {
    Game& game = g_game;
    // The sky is the only model drawn without lighting; the shadows come after the objects
    // they belong to. The plain order is the sky first, then the lit models; those of them
    // that surely hide the sky where they cover it go first instead, so that the sky is shaded
    // only where it shows (the picture is the same, see draw_order.h).
    static const int kLit[] = {kSlotField, kSlotBall, kSlotOpponent, kSlotCraftShadow,
                               kSlotBallShadow};
    constexpr int kLitCount = sizeof kLit / sizeof kLit[0];
    const int ahead = LitSlotsAheadOfSky(game, kLit, kLitCount);
    WorldOrder order{};
    for (int i = 0; i < ahead; ++i) {
        order.models[order.count++] = {&game.models[kLit[i]], true};
    }
    order.models[order.count++] = {&game.models[kSlotSky], false};
    for (int i = ahead; i < kLitCount; ++i) {
        order.models[order.count++] = {&game.models[kLit[i]], true};
    }
    DrawWorld(order);
}

FrameCamera SceneCamera(const Game& game) {
    return {game.eye, game.lookAt, game.up};
}

void DrawSceneStrip() {
    HudBlit(g_game.hud);
}

void DrawSceneFrame() {
    DrawFrame(SceneCamera(g_game), {DrawScene, DrawSceneStrip});
}
