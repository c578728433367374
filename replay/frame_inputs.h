// The input fields the window procedure writes between frames (the key table, steer, throttle
// and the focus): what changed since the last frame, and putting those changes back in a
// playback.
#pragma once

#include "replay/recording.h"

#include <cstdint>

struct Game;

struct InputTable {
    uint8_t keys[kKeyTableSize];
    float steer;
    float throttle;
    bool focusFrozen;
};

void TakeInputTable(const Game& game, InputTable& table);

// Adds to events every entry of the game's fields that differs from before (floats bit for
// bit: -0 and 0 steer the same, but the recording keeps what the match read).
void CaptureInputChanges(const InputTable& before, const Game& game, FrameEvents& events);

// Writes the recorded changes into the game's fields.
void ApplyInputChanges(const FrameEvents& events, Game& game);
