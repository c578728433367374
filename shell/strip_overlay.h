// Texts the shell lays over the match's HUD strip: a volume change for a moment, and the pause
// for as long as it lasts. The match's own strip and its text stay untouched underneath, so
// that what the match shows (and what a recording's digest holds) never changes with them.
#pragma once

#include <cstdint>

struct Game;
struct HudSurface;

// How long a notice stays in the strip.
constexpr uint32_t kStripNoticeMs = 1500;

// What the strip says while the match is paused: the pause, and the key that ends it.
constexpr const char kPausedText[] = "PAUSED - press P";
// The text before the pause key's name when the pause is bound to another key.
constexpr const char kPausedTextStart[] = "PAUSED - press ";

// Names the key that ends a pause, as its binding names it ("P", "F5"); an empty name keeps
// "P".
void SetPauseKeyName(const char* name);

// Shows text in the strip from now for kStripNoticeMs, over the pause's text too.
void ShowStripNotice(const char* text);

// The strip a frame drawn now shows: the match's own, or the overlay with its text drawn.
const HudSurface& StripShown(const Game& game);

// True when the strip a frame drawn now would show differs from the one the last call of
// StripShown gave: a notice came or went, the pause began or ended.
bool StripOverlayChanged(const Game& game);

// The overlay's text a frame drawn now shows; nullptr when the match's own strip shows.
const char* StripOverlayText(const Game& game);

// Drops the notice and the strip's text, as at start; the strip's pixels are kept.
void ResetStripOverlay();

// Gives back the overlay's strip; at exit, before the platform shuts down.
void ReleaseStripOverlay();
