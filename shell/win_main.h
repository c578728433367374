// The life of the process: start-up, the one-time GL and world set-up, and the message loop.
#pragma once

#include "platform/window.h"

#include <cstdint>

// What the loop runs: the window's procedure, the step after every pass, how long a pass may
// wait for a message, and what happens around the start-up (a recording notes its readings, a
// playback hands out the recorded ones). The game as it plays uses WndProc, FrameTick and the
// frame gate's wait, with nothing around the start-up.
struct GameLoop {
    WindowProcedure procedure;
    void (*beforeInit)();
    void (*afterInit)();
    void (*tick)();
    uint32_t (*untilNextFrame)();
};

// The step after every pass of the game as it plays: the frame, then the pointer kept in the
// window or let go as the frame left the match.
void PlayTick();

// Runs the game; returns the process exit code.
int WinMain();
int WinMain(const GameLoop& loop);

// GL state, the light, the camera defaults, the texture cache and the scene.
void InitGame();

// The texture filters decided for the size the picture is drawn at now (it follows the
// drawable when the scene is drawn sharp). After set-up and after every change of the window's
// size.
void FitTextureFiltersToPicture();
