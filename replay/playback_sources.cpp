/*
 * Puts recorded answers in place of the platform's clock, joystick and game pad. Starting swaps in
 * three sets of hooks and remembers the ones they replace; stopping puts those back. In between,
 * the caller queues the events of one frame, lets the match run it, then asks whether the answers
 * matched. The hooks take answers from the queue by a separate counter for each source, so the
 * order is kept within a source but not checked between sources.
 */
#include "replay/playback_sources.h"

#include "platform/clock_backend.h"
#include "platform/gamepad.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"

#include <cstdio>

namespace {

// The queued events and how far each source has got in them. A taken counter runs from 0 up to its
// count in events and never passes it, since a call beyond the end only notes a fault.
struct Answers {
    FrameEvents events{};
    int clockTaken = 0;
    int joystickTaken = 0;
    int gamepadTaken = 0;
    uint32_t lastReading = 0;
    std::string fault; // the first call that found no recorded answer
    const ClockBackend* previousClock = nullptr;
    const JoystickBackend* previousJoystick = nullptr;
    const GamepadBackend* previousGamepad = nullptr;
};

// The hooks the platform calls carry no context of their own, so the one playback's answers
// are kept here.
Answers g_answers;

// Keeps the first fault only: once the match has left the recording, later differences may just
// follow from it.
void Unanswered(const char* what) {
    if (g_answers.fault.empty()) {
        g_answers.fault = what;
    }
}

// A call beyond the recording repeats the last reading, so the match sees time stand still rather
// than jump. Before any reading was taken that is 0.
uint32_t RecordedClock() {
    Answers& a = g_answers;
    if (a.clockTaken < a.events.clockCount) {
        a.lastReading = a.events.clock[a.clockTaken++];
    } else {
        Unanswered("the match read the clock once more than the recording did");
    }
    return a.lastReading;
}

// Capabilities and position answers share one queue, so their order relative to each other is
// checked too. The pointer leads into g_answers and holds until the next queueing or stop.
const JoystickAnswer* TakeAnswer(RecordedEvent kind) {
    Answers& a = g_answers;
    if (a.joystickTaken >= a.events.joystickCount) {
        Unanswered("the match asked the joystick once more than the recording did");
        return nullptr;
    }
    const JoystickAnswer& answer = a.events.joystick[a.joystickTaken++];
    // The answer is already counted as taken here, so a wrong kind uses it up.
    if (answer.kind != kind) {
        Unanswered("the match asked the joystick another question than the recording did");
        return nullptr;
    }
    return &answer;
}

// The device number is ignored: answers go by order alone. The fields are copied even when the
// recorded result is an error, as the record then held them too.
uint32_t RecordedCaps(uint32_t, JoystickCaps* caps) {
    const JoystickAnswer* answer = TakeAnswer(RecordedEvent::JoystickCaps);
    if (answer == nullptr) {
        return kJoystickErrorUnplugged;
    }
    if (caps != nullptr) {
        const uint32_t* f = answer->fields;
        *caps = JoystickCaps{f[0], f[1], f[2], f[3],  f[4],  f[5],  f[6],
                             f[7], f[8], f[9], f[10], f[11], f[12], f[13]};
    }
    return answer->result;
}

// Sets the nine recorded fields one by one and leaves the rest of the caller's record as it was.
uint32_t RecordedPosition(uint32_t, JoystickPosition* position) {
    const JoystickAnswer* answer = TakeAnswer(RecordedEvent::JoystickPosition);
    if (answer == nullptr) {
        return kJoystickErrorUnplugged;
    }
    if (position != nullptr) {
        const uint32_t* f = answer->fields;
        position->xPos = f[0];
        position->yPos = f[1];
        position->zPos = f[2];
        position->rPos = f[3];
        position->uPos = f[4];
        position->vPos = f[5];
        position->buttons = f[6];
        position->buttonNumber = f[7];
        position->pov = f[8];
    }
    return answer->result;
}

// An answer that no pad was there still counts as a read, and leaves the caller's reading
// untouched.
bool RecordedPadRead(GamepadReading* reading) {
    Answers& a = g_answers;
    if (a.gamepadTaken >= a.events.gamepadCount) {
        Unanswered("the match read the game pad once more than the recording did");
        return false;
    }
    const GamepadAnswer& answer = a.events.gamepad[a.gamepadTaken++];
    if (answer.present && reading != nullptr) {
        *reading = GamepadReading{answer.leftX, answer.leftY, answer.face, answer.start};
    }
    return answer.present;
}

// The recorded match's rumbles are felt by no one: the player holds no pad of the recording.
bool NoRumble(uint16_t, uint16_t, uint32_t) {
    return false;
}

// The platform is given the addresses of these three, so they must last as long as the playback.
const JoystickBackend kRecordedJoystick = {RecordedCaps, RecordedPosition};
const GamepadBackend kRecordedGamepad = {RecordedPadRead, NoRumble};
const ClockBackend kRecordedClock = {RecordedClock};

} // namespace

// Pair each start with a stop. A second start in between would remember the recorded hooks as the
// previous ones, and the real ones would be lost.
void StartPlaybackSources() {
    g_answers.previousClock = SetClockBackend(&kRecordedClock);
    g_answers.previousJoystick = SetJoystickBackend(&kRecordedJoystick);
    g_answers.previousGamepad = SetGamepadBackend(&kRecordedGamepad);
}

void StopPlaybackSources() {
    SetClockBackend(g_answers.previousClock);
    SetJoystickBackend(g_answers.previousJoystick);
    SetGamepadBackend(g_answers.previousGamepad);
    // Done last, because it also clears the previous hooks used just above.
    g_answers = Answers{};
}

// Replaces whatever is left of the last frame and its fault, so RecordedAnswersMatched must be
// asked before this is called again.
void QueueRecordedAnswers(const FrameEvents& events) {
    Answers& a = g_answers;
    a.events = events;
    a.clockTaken = 0;
    a.joystickTaken = 0;
    a.gamepadTaken = 0;
    a.fault.clear();
}

// Calls beyond the recording were noted as they happened; answers left over show only now, when
// the frame is done. With three clock readings recorded and two taken, the fault says 2 times
// against 3.
bool RecordedAnswersMatched(std::string& fault) {
    const Answers& a = g_answers;
    if (!a.fault.empty()) {
        fault = a.fault;
        return false;
    }
    if (a.clockTaken < a.events.clockCount) {
        char text[120];
        std::snprintf(text, sizeof text, "the match read the clock %d times, the recording %d",
                      a.clockTaken, a.events.clockCount);
        fault = text;
        return false;
    }
    if (a.joystickTaken < a.events.joystickCount) {
        char text[120];
        std::snprintf(text, sizeof text, "the match asked the joystick %d times, the recording %d",
                      a.joystickTaken, a.events.joystickCount);
        fault = text;
        return false;
    }
    if (a.gamepadTaken < a.events.gamepadCount) {
        char text[120];
        std::snprintf(text, sizeof text, "the match read the game pad %d times, the recording %d",
                      a.gamepadTaken, a.events.gamepadCount);
        fault = text;
        return false;
    }
    return true;
}
