#include "input/joystick.h"

namespace {

// -1 at the low end of the range, 1 at the high end. The differences wrap as unsigned 32-bit
// numbers, the way the device's own values do, and nothing is clamped.
float Normalise(uint32_t position, uint32_t low, uint32_t high) {
    double offset = static_cast<uint32_t>(position - low);
    double range = static_cast<uint32_t>(high - low);
    return static_cast<float>(offset / range * 2.0 - 1.0);
}

} // namespace

bool JoystickOpen(JoystickState& joystick) {
    joystick.id = 0;
    joystick.present = JoystickGetCaps(0, &joystick.caps) == kJoystickNoError;
    if (!joystick.present) {
        return false;
    }
    const JoystickCaps& caps = joystick.caps;
    if (caps.xMin == caps.xMax || caps.yMin == caps.yMax) {
        joystick.present = false;
        return false;
    }
    joystick.hasRUAxes = caps.rMin != caps.rMax && caps.uMin != caps.uMax;
    if (!joystick.hasRUAxes) {
        joystick.r = 0;
        joystick.u = 0;
    }
    joystick.info.size = 52;
    joystick.info.flags = kJoystickReturnAll;
    bool answered = JoystickGetPosition(0, &joystick.info) != kJoystickErrorUnplugged;
    joystick.present = answered;
    joystick.lastPollOk = answered;
    return joystick.present;
}

bool JoystickPoll(JoystickState& joystick) {
    if (!joystick.present) {
        joystick.lastPollOk = false;
        return false;
    }
    // Only a detached device is a failed reading; any other answer leaves info as it is now.
    if (JoystickGetPosition(joystick.id, &joystick.info) == kJoystickErrorUnplugged) {
        joystick.lastPollOk = false;
        return false;
    }
    const JoystickPosition& info = joystick.info;
    const JoystickCaps& caps = joystick.caps;
    joystick.buttons = info.buttons;
    joystick.pov = info.pov;
    joystick.x = Normalise(info.xPos, caps.xMin, caps.xMax);
    joystick.y = Normalise(info.yPos, caps.yMin, caps.yMax);
    if (joystick.hasRUAxes) {
        joystick.r = Normalise(info.rPos, caps.rMin, caps.rMax);
        joystick.u = Normalise(info.uPos, caps.uMin, caps.uMax);
    }
    joystick.lastPollOk = true;
    return true;
}
