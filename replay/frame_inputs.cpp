/*
 * Turns the difference between two input snapshots into frame events, and writes such events back
 * into the live input. Capturing only sets flags and appends keys, so events must be cleared
 * beforehand. Applying leaves unflagged fields as they were, so each frame's changes build on
 * those of the frames before.
 */
#include "replay/frame_inputs.h"

#include "game/game.h"

#include <cstring>

namespace {

// With == an unchanged NaN would differ from itself and be recorded again on every capture.
bool SameBits(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

void AddKey(FrameEvents& events, uint8_t code, bool down) {
    events.keyCodes[events.keyCount] = code;
    events.keyValues[events.keyCount] = down ? 1 : 0;
    ++events.keyCount;
}

} // namespace

void TakeInputTable(const PlayerInput& input, const Game& game, InputTable& table) {
    table.input = input;
    table.focusFrozen = game.focusFrozen;
}

void CaptureInputChanges(const InputTable& before, const InputTable& now, FrameEvents& events) {
    if (now.input.kick != before.input.kick) {
        AddKey(events, kKickKeyCode, now.input.kick);
    }
    if (now.input.pause != before.input.pause) {
        AddKey(events, kPauseKeyCode, now.input.pause);
    }
    if (!SameBits(now.input.steer, before.input.steer)) {
        events.hasSteer = true;
        events.steer = now.input.steer;
    }
    if (!SameBits(now.input.throttle, before.input.throttle)) {
        events.hasThrottle = true;
        events.throttle = now.input.throttle;
    }
    if (now.focusFrozen != before.focusFrozen) {
        events.hasFocus = true;
        // The event holds the opposite of the flag: frozen is recorded as focused = false, which
        // ApplyInputChanges turns back into frozen.
        events.focused = !now.focusFrozen;
    }
}

void ApplyInputChanges(const FrameEvents& events, PlayerInput& input, Game& game,
                       UnreadKeys& unread) {
    for (int i = 0; i < events.keyCount; ++i) {
        const uint8_t code = events.keyCodes[i];
        const uint8_t value = events.keyValues[i];
        if (code == kKickKeyCode) {
            input.kick = value != 0;
        } else if (code == kPauseKeyCode) {
            input.pause = value != 0;
        } else if (code < kKeyTableSize) {
            // The table has 255 entries, so code 254 is the last stored; 255 would land past the
            // end and is dropped.
            unread.entries[code] = value;
        }
    }
    if (events.hasSteer) {
        input.steer = events.steer;
    }
    if (events.hasThrottle) {
        input.throttle = events.throttle;
    }
    if (events.hasFocus) {
        game.focusFrozen = !events.focused;
    }
}
