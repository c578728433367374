/*
 * Puts noting backends in front of the platform's clock, joystick and pad. Each one asks the
 * backend that answered before, or the device's own when there was none, hands the answer to the
 * caller unchanged and adds a copy to the current events. StartRecordingSources comes first,
 * StartNoting and StopNoting enclose each stretch to be noted, and StopRecordingSources comes
 * last; they meet in g_noting.
 */
#include "replay/recording_sources.h"

#include "platform/clock_backend.h"
#include "platform/gamepad.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"

#include <cstring>

namespace {

// The hooks the platform calls carry no context of their own, so the one recording's state is
// kept here.
struct Noting {
    FrameEvents* events = nullptr;
    // Stays set from one frame to the next; only StopRecordingSources clears it.
    bool overflowed = false;
    const ClockBackend* previousClock = nullptr;
    const JoystickBackend* previousJoystick = nullptr;
    const GamepadBackend* previousGamepad = nullptr;
};

Noting g_noting;

const JoystickBackend& Answering() {
    return g_noting.previousJoystick != nullptr ? *g_noting.previousJoystick
                                                : DeviceJoystickBackend();
}

uint32_t NotedClock() {
    // The source is asked once, so the noted time is the very one the game receives.
    const uint32_t now = g_noting.previousClock != nullptr ? g_noting.previousClock->milliseconds()
                                                           : SystemClockMilliseconds();
    FrameEvents* events = g_noting.events;
    if (events != nullptr) {
        if (events->clockCount < kMaxClockReadings) {
            events->clock[events->clockCount++] = now;
        } else {
            g_noting.overflowed = true;
        }
    }
    return now;
}

// Hands out the next free slot, or null when nothing is being noted or the list is full. Caps and
// position answers share this list, so their order among each other is kept.
JoystickAnswer* NextAnswer(RecordedEvent kind, uint32_t result) {
    FrameEvents* events = g_noting.events;
    if (events == nullptr) {
        return nullptr;
    }
    if (events->joystickCount == kMaxJoystickAnswers) {
        g_noting.overflowed = true;
        return nullptr;
    }
    JoystickAnswer* answer = &events->joystick[events->joystickCount++];
    *answer = JoystickAnswer{};
    answer->kind = kind;
    answer->result = result;
    return answer;
}

uint32_t NotedCaps(uint32_t id, JoystickCaps* caps) {
    const uint32_t result = Answering().getCaps(id, caps);
    JoystickAnswer* answer = NextAnswer(RecordedEvent::JoystickCaps, result);
    // The fields are copied whatever the result says, so after a failed call they hold what the
    // caller's struct holds then.
    if (answer != nullptr && caps != nullptr) {
        // The order here is the order in the recording, so whatever reads the answers back must
        // use the same one. A list shorter than kCapsFields would still compile and leave zeros at
        // the end.
        const uint32_t fields[kCapsFields] = {
            caps->xMin, caps->xMax, caps->yMin,       caps->yMax,   caps->zMin,
            caps->zMax, caps->rMin, caps->rMax,       caps->uMin,   caps->uMax,
            caps->vMin, caps->vMax, caps->numButtons, caps->numAxes};
        std::memcpy(answer->fields, fields, sizeof fields);
    }
    return result;
}

uint32_t NotedPosition(uint32_t id, JoystickPosition* position) {
    const uint32_t result = Answering().getPosition(id, position);
    JoystickAnswer* answer = NextAnswer(RecordedEvent::JoystickPosition, result);
    if (answer != nullptr && position != nullptr) {
        const uint32_t fields[kPositionFields] = {
            position->xPos,    position->yPos,         position->zPos,
            position->rPos,    position->uPos,         position->vPos,
            position->buttons, position->buttonNumber, position->pov};
        std::memcpy(answer->fields, fields, sizeof fields);
    }
    return result;
}

const GamepadBackend& AnsweringPad() {
    return g_noting.previousGamepad != nullptr ? *g_noting.previousGamepad : DeviceGamepadBackend();
}

bool NotedPadRead(GamepadReading* reading) {
    const bool present = AnsweringPad().read(reading);
    FrameEvents* events = g_noting.events;
    if (events == nullptr) {
        return present;
    }
    if (events->gamepadCount == kMaxGamepadAnswers) {
        g_noting.overflowed = true;
        return present;
    }
    GamepadAnswer& answer = events->gamepad[events->gamepadCount++];
    // An absent pad is noted too, with its values at zero whatever the backend left in reading.
    answer = GamepadAnswer{present, 0, 0, false, false};
    if (present && reading != nullptr) {
        answer = GamepadAnswer{true, reading->leftX, reading->leftY, reading->face, reading->start};
    }
    return present;
}

// A rumble is what the match does, not what it reads: passed on, not noted.
bool PassedRumble(uint16_t low, uint16_t high, uint32_t milliseconds) {
    return AnsweringPad().rumble(low, high, milliseconds);
}

const JoystickBackend kNotingJoystick = {NotedCaps, NotedPosition};
const GamepadBackend kNotingGamepad = {NotedPadRead, PassedRumble};
const ClockBackend kNotingClock = {NotedClock};

} // namespace

// Must not run twice without a stop between: the noting backends would be kept as the previous
// ones, and NotedClock would call itself without end.
void StartRecordingSources() {
    g_noting.previousClock = SetClockBackend(&kNotingClock);
    g_noting.previousJoystick = SetJoystickBackend(&kNotingJoystick);
    g_noting.previousGamepad = SetGamepadBackend(&kNotingGamepad);
}

// Ask NotingOverflowed before this, as the reset at the end also clears the overflow mark.
void StopRecordingSources() {
    SetClockBackend(g_noting.previousClock);
    SetJoystickBackend(g_noting.previousJoystick);
    SetGamepadBackend(g_noting.previousGamepad);
    g_noting = Noting{};
}

// Keeps only the address, so events must stay alive until StopNoting. The counts are not reset
// here: answers are added after those events already holds.
void StartNoting(FrameEvents& events) {
    g_noting.events = &events;
}

void StopNoting() {
    g_noting.events = nullptr;
}

bool NotingOverflowed() {
    return g_noting.overflowed;
}
