// The digest of the whole match state: everything a frame changes and the next frame or the
// picture depends on. What only the machine decides (window and GL names, sound handles, the
// strip's pixels, the models' geometry) is left out, so a playback without sound or on
// another display digests the same.
#pragma once

#include "game/player_input.h"
#include "replay/recording.h"

#include <cstdint>

struct Game;

// The game's state with the player's input as the next frame would take it; unread holds the
// key entries an older recording set (kNoUnreadKeys for any other).
uint64_t MatchStateDigest(const Game& game, const PlayerInput& input, const UnreadKeys& unread);
