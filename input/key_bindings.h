// The keys that do the game's actions, as virtual-key codes: the arrows steer, space kicks, P
// pauses, M mutes, - and = set the volume and F1 shows the controls, unless the player binds
// others. Q and Escape always quit and are no binding.
#pragma once

#include "platform/messages.h"

#include <cstdint>

struct KeyBindings {
    uint32_t turnLeft = VK_LEFT;
    uint32_t turnRight = VK_RIGHT;
    uint32_t forward = VK_UP;
    uint32_t back = VK_DOWN;
    uint32_t kick = VK_SPACE;
    uint32_t pause = VK_P;
    uint32_t mute = 'M';
    uint32_t volumeDown = VK_OEM_MINUS;
    uint32_t volumeUp = VK_OEM_PLUS;
    uint32_t help = VK_F1;
};

// The throttle at which the craft stands still: where the mouse holds it five eighths of the
// way down the window.
constexpr float kStandStillThrottle = 0.25f;

// The steer the turning keys give, held as keys shows them (a key-down table by virtual-key
// code): the ends of the mouse's range, -1 with the left key alone and 1 with the right one;
// 0 with neither or both.
float SteerFromKeys(const KeyBindings& bindings, const uint8_t* keys, int keyCount);

// The throttle the driving keys give: -1 (full ahead, the pointer at the top) with the forward
// key alone, 1 (full back, at the bottom) with the back key alone, standing still with
// neither or both.
float ThrottleFromKeys(const KeyBindings& bindings, const uint8_t* keys, int keyCount);
