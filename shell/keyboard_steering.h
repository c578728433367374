// The steering keys in force in the running game: the arrows, or what the player bound.
#pragma once

#include "input/steering_keys.h"

const SteeringKeys& SteeringKeysInForce();

// Puts keys in force (at start, from the settings).
void SetSteeringKeys(const SteeringKeys& keys);
