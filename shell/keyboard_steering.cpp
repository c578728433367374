/*
 * Holds one process-wide set of steering keys, replaced whole and read by reference.
 */
#include "shell/keyboard_steering.h"

namespace {

SteeringKeys g_steeringKeys;

} // namespace

const SteeringKeys& SteeringKeysInForce() {
    return g_steeringKeys;
}

void SetSteeringKeys(const SteeringKeys& keys) {
    g_steeringKeys = keys;
}
