// What a frame simulates and draws: UpdateMatch and DrawScene, unless a test of the frame gate
// puts steps of its own in (counters, or the scene drawn and read back).
#pragma once

struct FrameSteps {
    void (*update)();
    void (*draw)();
};

// nullptr restores UpdateMatch and DrawScene. Returns the steps it replaces, nullptr for
// those.
const FrameSteps* SetFrameSteps(const FrameSteps* steps);
