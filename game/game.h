// The one record of all game state, g_game, built before main and torn down at exit.
#pragma once

#include "common/vec3.h"
#include "game/draw_order.h"
#include "game/match_random.h"
#include "game/opponent_strength.h"
#include "hud/hud.h"
#include "input/gamepad.h"
#include "input/joystick.h"
#include "render/model.h"

#include <cstdint>

// Prefixed rather than scoped: the slots index arrays and the opponent's mode is kept as a
// number in its slot's `loaded`, so these stay plain integers where they are used as such.

enum MatchState : int32_t { kMatchWaiting = 0, kMatchPlaying = 1, kMatchReturning = 2 };

enum ModelSlot : int {
    kSlotSky = 0,
    kSlotBallShadow,
    kSlotCraftShadow,
    kSlotField,
    kSlotBall,
    kSlotOpponent,
    kSlotSpare,
    kModelSlots
};

// Kept in the opponent slot's `loaded`: a craft model that has just loaded (1) chases.
enum OpponentMode : int32_t { kOpponentChase = 1, kOpponentDribble = 2 };

struct Game {
    float lastFrameTime;
    float frameDelta;
    Vec3 eye;
    Vec3 lookAt;
    Vec3 up;
    bool running;
    int32_t score[2];
    MatchState matchState;
    JoystickState joystick;
    HudSurface hud;
    int32_t crashSound;
    int32_t shootSound;
    int32_t scoreSound;
    int32_t bounceSound;
    Model models[kModelSlots];
    float heading;
    float opponentHeading;
    bool paused;
    // The millisecond reading behind lastFrameTime: frameDelta comes from the unsigned
    // difference of two readings, so it stays exact across a wrap of the clock.
    uint32_t lastFrameMs;
    // The kick-off drift's draws, seeded from the clock at start-up.
    MatchRandom random;
    // The window has lost the keyboard focus: no frame runs, as in a P pause, until it is back.
    // Set and cleared by the focus messages only.
    bool focusFrozen;
    // The first mapped game pad, polled once a frame; while present it takes the joystick's
    // place.
    GamepadState gamepad;
    // What the frame's draw order needs of the sky, kept until the sky changes.
    SkyHollow skyHollow;
    // How strongly the opponent plays: normal unless the player chose another. A recording
    // keeps it in its header.
    OpponentStrength opponentStrength;
    // ShutdownGame has run: main calls it as soon as the loop has returned, while every
    // module's own state still exists, and the destructor then finds nothing left to do.
    bool shutDown;

    Game();
    ~Game();
};

// The constructor's work: zero camera, joystick flags cleared, seven empty slots, not running.
void ResetObjects(Game& game);

// The destructor's work: stops the frames and releases media, models and the HUD strip.
void ShutdownGame(Game& game);

extern Game g_game;
