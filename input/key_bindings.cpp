/*
 * Looks up each action's bound key in the key-down table and reduces each opposing pair to one
 * axis value.
 */
#include "input/key_bindings.h"

namespace {

bool Held(const uint8_t* keys, int keyCount, uint32_t code) {
    // A code past the table's end counts as not held, so it is never used as an index.
    return code < static_cast<uint32_t>(keyCount) && keys[code] != 0;
}

float Axis(bool toLow, bool toHigh, float low, float high, float rest) {
    // Equal flags mean neither or both, so below exactly one is held.
    if (toLow == toHigh) {
        return rest;
    }
    return toLow ? low : high;
}

} // namespace

float SteerFromKeys(const KeyBindings& bindings, const uint8_t* keys, int keyCount) {
    return Axis(Held(keys, keyCount, bindings.turnLeft), Held(keys, keyCount, bindings.turnRight),
                -1.0f, 1.0f, 0.0f);
}

float ThrottleFromKeys(const KeyBindings& bindings, const uint8_t* keys, int keyCount) {
    return Axis(Held(keys, keyCount, bindings.forward), Held(keys, keyCount, bindings.back), -1.0f,
                1.0f, kStandStillThrottle);
}
