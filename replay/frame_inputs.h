// The player's side of the match between frames (the input the next frame takes and the
// window's focus): what changed since the last frame, and putting those changes back in a
// playback.
#pragma once

#include "game/player_input.h"
#include "replay/recording.h"

struct Game;

struct InputTable {
    PlayerInput input;
    bool focusFrozen;
};

void TakeInputTable(const PlayerInput& input, const Game& game, InputTable& table);

// Adds to events every field of now that differs from before (floats bit for bit: -0 and 0
// steer the same, but the recording keeps what the match read).
void CaptureInputChanges(const InputTable& before, const InputTable& now, FrameEvents& events);

// Writes the recorded changes into the input and the game's focus; a key event of another code
// than the kick's or the pause's goes into unread.
void ApplyInputChanges(const FrameEvents& events, PlayerInput& input, Game& game,
                       UnreadKeys& unread);
