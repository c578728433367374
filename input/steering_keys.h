// The keys that steer the craft beside the mouse and the pad, as virtual-key codes: the arrows
// unless the player binds others.
#pragma once

#include "platform/messages.h"

#include <cstdint>

struct SteeringKeys {
    uint32_t left = VK_LEFT;
    uint32_t right = VK_RIGHT;
    uint32_t forward = VK_UP;
    uint32_t back = VK_DOWN;
};
