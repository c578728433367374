/*
 * Finds which input fields differ from an earlier copy and notes them as events, or writes such
 * events back into a game. Only changes are noted, so a playback's fields must already agree with
 * the recording's before the first events are applied; a field with no event keeps its value.
 */
#include "replay/frame_inputs.h"

#include "game/game.h"

#include <cstring>

namespace {

// With == a NaN would differ from itself and be noted as a change every time.
bool SameBits(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace

static_assert(kKeyTableSize == kKeyCount, "the recording's key table is the game's");

void TakeInputTable(const Game& game, InputTable& table) {
    std::memcpy(table.keys, game.keys, sizeof table.keys);
    table.steer = game.steer;
    table.throttle = game.throttle;
    table.focusFrozen = game.focusFrozen;
}

// Appends at keyCount, so events must come in cleared. One call adds at most 255 keys, which just
// fills the arrays.
void CaptureInputChanges(const InputTable& before, const Game& game, FrameEvents& events) {
    for (int code = 0; code < kKeyTableSize; ++code) {
        if (game.keys[code] != before.keys[code]) {
            events.keyCodes[events.keyCount] = static_cast<uint8_t>(code);
            events.keyValues[events.keyCount] = game.keys[code];
            ++events.keyCount;
        }
    }
    if (!SameBits(game.steer, before.steer)) {
        events.hasSteer = true;
        events.steer = game.steer;
    }
    if (!SameBits(game.throttle, before.throttle)) {
        events.hasThrottle = true;
        events.throttle = game.throttle;
    }
    if (game.focusFrozen != before.focusFrozen) {
        events.hasFocus = true;
        events.focused = !game.focusFrozen;
    }
}

void ApplyInputChanges(const FrameEvents& events, Game& game) {
    for (int i = 0; i < events.keyCount; ++i) {
        // A code is a byte and can hold 255, one past the table's last entry, 254.
        if (events.keyCodes[i] < kKeyTableSize) {
            game.keys[events.keyCodes[i]] = events.keyValues[i];
        }
    }
    if (events.hasSteer) {
        game.steer = events.steer;
    }
    if (events.hasThrottle) {
        game.throttle = events.throttle;
    }
    if (events.hasFocus) {
        game.focusFrozen = !events.focused;
    }
}
