// When the next frame may run: the game's own gate of at least 0.03 s after the frame before,
// or a schedule of one frame every period on average (60 a second, or the display's refresh).
#pragma once

#include "game/frame_clock.h"

#include <cstdint>

struct FrameGate {
    FrameRate rate;
    uint32_t periodUs;
    // The schedule of the scheduled rates: the next frame is due at dueMs (dueUs microseconds
    // past it); it was set from the frame clock's reading anchorMs, so a frame clock restarted
    // elsewhere (play starting from the wait) starts it afresh.
    bool anchored;
    uint32_t anchorMs;
    uint32_t dueMs;
    uint32_t dueUs;
};

// A gate at the rate; the period counts for Gate60 and Display only (Gate30 is 30 ms).
FrameGate FrameGateAt(FrameRate rate, uint32_t periodUs);

// Whether a frame may run at now, the frame clock reading lastFrameMs (the designed gate: 30 ms
// or more since).
bool FrameGatePasses(FrameGate& gate, uint32_t lastFrameMs, uint32_t now);

// A frame passed the gate at now. A schedule that has fallen a whole period behind (a slow
// frame, a stall) starts afresh from now rather than rush frames to catch up.
void FrameGateRan(FrameGate& gate, uint32_t now);

// Milliseconds from now until a frame is due (0 when one is due now).
uint32_t FrameGateWaitMs(FrameGate& gate, uint32_t lastFrameMs, uint32_t now);
