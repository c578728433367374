// A recorded match as the game reads and writes it: the file's header and, frame by frame,
// everything the match read from outside (docs/replays.md describes the bytes).
#pragma once

#include "game/frame_clock.h"
#include "game/opponent_strength.h"

#include <cstdint>

// The file's first eight bytes. The high first byte and the CR LF and EOF bytes after the name
// catch a file damaged by a transfer that strips bits or rewrites line ends.
constexpr uint8_t kRecordingMagic[8] = {0x89, 'S', 'K', 'F', 'R', '\r', '\n', 0x1A};
// The format this game writes, and the newest it reads. Version 1 has no frame rate and no
// opponent strength: its matches were played at the 30 ms gate against the normal opponent.
constexpr uint16_t kRecordingVersion = 2;

// A digest of the whole match state is written every this many frames: see docs/replays.md.
constexpr uint32_t kStateDigestInterval = 16;

// Bounds a reader holds every file to; nothing the game records comes near them.
constexpr uint32_t kMaxFrameBytes = 2048;
constexpr uint32_t kMaxHeaderBytes = 1024;
constexpr int kMaxClockReadings = 16;
constexpr int kMaxJoystickAnswers = 8;
constexpr int kMaxGamepadAnswers = 8;
constexpr int kMaxGameVersionLength = 32;
constexpr uint32_t kMaxDigestInterval = 1024;
// A frame gate's period: from a thousand frames a second to ten.
constexpr uint32_t kMinFramePeriodUs = 1000;
constexpr uint32_t kMaxFramePeriodUs = 100000;

constexpr int kKeyTableSize = 255;
// The codes the key events give the player's input: the kick and the pause keep the entries of
// space and P in the key table the first recordings noted whole.
constexpr uint8_t kKickKeyCode = 0x20;
constexpr uint8_t kPauseKeyCode = 0x50;

// The other entries of that key table, as a recording made before the input had a record of its
// own set them (Q, pressed to quit, is in some). Nothing reads them, but the state digest
// counts them, so that those recordings still check; the game notes none of its own.
struct UnreadKeys {
    uint8_t entries[kKeyTableSize];
};
constexpr UnreadKeys kNoUnreadKeys{};
constexpr int kCapsFields = 14;
constexpr int kPositionFields = 9;

enum class RecordedEvent : uint8_t {
    Clock = 1,            // a clock reading, as its difference from the reading before (a
                          // frame's first, the gate's, is written bare, before its events)
    Key = 2,              // the kick or the pause changed since the last frame: code, value
    Steer = 3,            // the new steer, a 32-bit float's bits
    Throttle = 4,         // the new throttle, a 32-bit float's bits
    JoystickCaps = 5,     // an answer to a capabilities call
    JoystickPosition = 6, // an answer to a position call
    Focus = 7,            // the window took (1) or lost (0) the keyboard focus
    State = 8,            // the digest of the whole match state after the frame
    Gamepad = 9,          // a game pad read's answer from a pad: flags and the stick's moves
    NoGamepad = 10,       // a game pad read's answer that no pad is there
};

// One joystick call's answer: its result code and what the record it filled held afterwards
// (caps: the fourteen JoystickCaps fields in order; a position: xPos to pov, the fields the
// device fills).
struct JoystickAnswer {
    RecordedEvent kind; // JoystickCaps or JoystickPosition
    uint32_t result;
    uint32_t fields[kCapsFields];
};

// One game pad read's answer: whether a pad answered, and what it read then (a pad that did
// not answer leaves the reading alone).
struct GamepadAnswer {
    bool present;
    int16_t leftX;
    int16_t leftY;
    bool face;
    bool start;
};

// What one frame read from outside and, every so often, what it came to. Start-up has one too,
// with readings only (the clock, the joystick and the pad).
struct FrameEvents {
    int keyCount;
    uint8_t keyCodes[kKeyTableSize];
    uint8_t keyValues[kKeyTableSize];
    bool hasSteer;
    float steer;
    bool hasThrottle;
    float throttle;
    bool hasFocus;
    bool focused;
    int clockCount;
    uint32_t clock[kMaxClockReadings];
    int joystickCount;
    JoystickAnswer joystick[kMaxJoystickAnswers];
    int gamepadCount;
    GamepadAnswer gamepad[kMaxGamepadAnswers];
    bool hasState;
    uint64_t state;
};

struct RecordingHeader {
    uint16_t version;
    char gameVersion[kMaxGameVersionLength + 1];
    uint64_t mediaDigest;
    uint32_t seed; // the match generator's seed
    uint32_t digestInterval;
    FrameRate frameRate;
    uint32_t framePeriodUs; // the gate's period the match was played at
    OpponentStrength opponent;
    FrameEvents start; // the clock readings and joystick answers of start-up
};

// The recording's last record, written when the game ends normally.
struct RecordingEnd {
    uint32_t frames;
    uint64_t state; // the digest after the last frame
};

void ClearFrameEvents(FrameEvents& events);
