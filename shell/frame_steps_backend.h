// What a frame simulates and draws: UpdateMatch and DrawScene, unless a test of the frame gate
// puts steps of its own in (counters, or the scene drawn and read back).
#pragma once

#include "game/match.h"

struct FrameSteps {
    MatchFrame (*update)(const PlayerInput& input);
    void (*draw)();
};

// nullptr restores UpdateMatch and DrawScene. Returns the steps it replaces, nullptr for
// those.
const FrameSteps* SetFrameSteps(const FrameSteps* steps);
