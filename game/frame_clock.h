// The match's frame clock: the time of the last frame that ran, kept in g_game.
#pragma once

#include <cstdint>

struct Game;

// How often the frame gate lets a frame through.
enum class FrameRate {
    Gate30,  // at least 0.03 s after the frame before, as designed (about 33 a second)
    Gate60,  // sixty a second, on a schedule of one every 1/60 s
    Display, // one a refresh of the display, with vsync where the driver offers it
};

// The gate's period in microseconds for the fixed rates; the display's comes from it.
constexpr uint32_t kGate30PeriodUs = 30000;
constexpr uint32_t kGate60PeriodUs = 16667;

// Restarts the frame clock at nowMs, the clock's reading now (start-up and the start of play).
// It asks for no redraw: at start-up nothing has been drawn yet, and before play starts the
// frames of the wait kept the picture current; a picture lost meanwhile asked for its own (an
// expose, a resize, a box over the window).
void ResetFrameClock(Game& game, uint32_t nowMs);
