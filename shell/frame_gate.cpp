/*
 * Paces frames in one of two ways: Gate30 compares the clock with the last frame, while the other
 * rates keep a due time in milliseconds and microseconds. Once a frame passes, FrameGateRan must
 * get the same reading the caller stores as its last frame time, or AnchorAt restarts the
 * schedule.
 */
#include "shell/frame_gate.h"

namespace {

constexpr uint32_t kDesignedGateMs = 30;

bool Scheduled(const FrameGate& gate) {
    return gate.rate != FrameRate::Gate30;
}

void DueOnePeriodAfter(FrameGate& gate, uint32_t ms, uint32_t us) {
    // Carrying the microseconds keeps the average exact: a period of 16667 from 100 ms falls due
    // at 116, 133 and 150 ms.
    const uint32_t total = us + gate.periodUs % 1000;
    gate.dueMs = ms + gate.periodUs / 1000 + total / 1000;
    gate.dueUs = total % 1000;
}

void AnchorAt(FrameGate& gate, uint32_t lastFrameMs) {
    if (gate.anchored && gate.anchorMs == lastFrameMs) {
        return;
    }
    gate.anchored = true;
    gate.anchorMs = lastFrameMs;
    DueOnePeriodAfter(gate, lastFrameMs, 0);
}

} // namespace

FrameGate FrameGateAt(FrameRate rate, uint32_t periodUs) {
    FrameGate gate{};
    gate.rate = rate;
    gate.periodUs = rate == FrameRate::Gate30 ? kGate30PeriodUs : periodUs;
    return gate;
}

bool FrameGatePasses(FrameGate& gate, uint32_t lastFrameMs, uint32_t now) {
    if (!Scheduled(gate)) {
        return now - lastFrameMs >= kDesignedGateMs;
    }
    AnchorAt(gate, lastFrameMs);
    // The signed difference stays right when the millisecond counter wraps.
    return static_cast<int32_t>(now - gate.dueMs) >= 0;
}

void FrameGateRan(FrameGate& gate, uint32_t now) {
    if (!Scheduled(gate)) {
        return;
    }
    DueOnePeriodAfter(gate, gate.dueMs, gate.dueUs);
    if (static_cast<int32_t>(now - gate.dueMs) >= 0) {
        DueOnePeriodAfter(gate, now, 0);
    }
    gate.anchorMs = now;
}

uint32_t FrameGateWaitMs(FrameGate& gate, uint32_t lastFrameMs, uint32_t now) {
    if (!Scheduled(gate)) {
        const uint32_t elapsed = now - lastFrameMs;
        return elapsed >= kDesignedGateMs ? 0 : kDesignedGateMs - elapsed;
    }
    AnchorAt(gate, lastFrameMs);
    const auto left = static_cast<int32_t>(gate.dueMs - now);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}
