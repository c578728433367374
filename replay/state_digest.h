// The digest of the whole match state: everything a frame changes and the next frame or the
// picture depends on. What only the machine decides (window and GL names, sound handles, the
// strip's pixels, the models' geometry) is left out, so a playback without sound or on
// another display digests the same.
#pragma once

#include <cstdint>

struct Game;

uint64_t MatchStateDigest(const Game& game);
