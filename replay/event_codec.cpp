/*
 * Packs the events of one frame into bytes and unpacks them again, checking as it goes. Each event
 * is a kind byte followed by its values, except a leading clock reading, which has no kind byte
 * when gateFirst is set. Clock readings, joystick fields and stick axes are stored against the
 * last value kept in EventCodecState, so the decoder must start from the same state as the encoder
 * and take the same frames in the same order. A decoding failure returns false with a text in
 * fault, and the state may by then have moved on partway.
 */
#include "replay/event_codec.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

int FieldCount(RecordedEvent kind) {
    return kind == RecordedEvent::JoystickCaps ? kCapsFields : kPositionFields;
}

// The pointer leads into the state itself, so writing through it changes what the next answer of
// that kind is compared with. Capabilities and positions keep separate histories.
uint32_t* LastFields(EventCodecState& state, RecordedEvent kind) {
    return kind == RecordedEvent::JoystickCaps ? state.lastCaps : state.lastPosition;
}

// Writes the kind, the result, a mask of the changed fields and then only those fields, lowest
// index first. If fields 0 and 2 changed, the mask is 5 and two values follow. The result is
// written whole each time, not as a change.
void EncodeJoystick(const JoystickAnswer& answer, EventCodecState& state,
                    std::vector<uint8_t>& out) {
    const int count = FieldCount(answer.kind);
    uint32_t* last = LastFields(state, answer.kind);
    uint32_t changed = 0;
    for (int i = 0; i < count; ++i) {
        if (answer.fields[i] != last[i]) {
            // One bit stands for one field, so a record must have fewer than 32 fields;
            // DecodeJoystick also shifts the mask by the whole field count.
            changed |= 1u << i;
        }
    }
    out.push_back(static_cast<uint8_t>(answer.kind));
    AppendVarint(out, answer.result);
    AppendVarint(out, changed);
    for (int i = 0; i < count; ++i) {
        if ((changed & (1u << i)) != 0) {
            AppendVarint(out, answer.fields[i]);
            last[i] = answer.fields[i];
        }
    }
}

// A pad's answer in one byte of flags and the stick's axes that moved since the last answer, so
// a pad at rest costs two bytes a frame.
constexpr uint8_t kPadPresent = 1;
constexpr uint8_t kPadFace = 2;
constexpr uint8_t kPadStart = 4;
constexpr uint8_t kPadX = 8;
constexpr uint8_t kPadY = 16;

// Writes the flags byte, then the X axis and the Y axis where their flags are set. DecodeGamepad
// reads them in that same order.
void EncodeGamepad(const GamepadAnswer& answer, EventCodecState& state, std::vector<uint8_t>& out) {
    // No pad is the usual answer, every frame: one byte.
    if (!answer.present) {
        // The last stick position stays as it was, so a pad that comes back is compared with where
        // the stick stood before it went.
        out.push_back(static_cast<uint8_t>(RecordedEvent::NoGamepad));
        return;
    }
    const uint8_t flags =
        kPadPresent | (answer.face ? kPadFace : 0) | (answer.start ? kPadStart : 0) |
        (answer.leftX != state.lastPadX ? kPadX : 0) | (answer.leftY != state.lastPadY ? kPadY : 0);
    out.push_back(static_cast<uint8_t>(RecordedEvent::Gamepad));
    out.push_back(flags);
    if ((flags & kPadX) != 0) {
        // Going through 16 unsigned bits stops a negative position from widening to 32 bits: -1 is
        // written as 65535, within the limit DecodeGamepad sets.
        AppendVarint(out, static_cast<uint16_t>(answer.leftX));
        state.lastPadX = answer.leftX;
    }
    if ((flags & kPadY) != 0) {
        AppendVarint(out, static_cast<uint16_t>(answer.leftY));
        state.lastPadY = answer.leftY;
    }
}

// The format must take exactly one unsigned value. A text longer than 127 characters is cut off by
// snprintf, not written past the buffer.
std::string Describe(const char* format, unsigned value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Names a kind for the fault texts. Both game pad kinds share one name, and a value outside the
// list gives the plain word "event".
const char* EventName(RecordedEvent kind) {
    switch (kind) {
    case RecordedEvent::Clock:
        return "clock reading";
    case RecordedEvent::Key:
        return "key";
    case RecordedEvent::Steer:
        return "steer";
    case RecordedEvent::Throttle:
        return "throttle";
    case RecordedEvent::JoystickCaps:
        return "joystick capabilities";
    case RecordedEvent::JoystickPosition:
        return "joystick position";
    case RecordedEvent::Focus:
        return "focus";
    case RecordedEvent::State:
        return "state digest";
    case RecordedEvent::Gamepad:
    case RecordedEvent::NoGamepad:
        return "game pad";
    }
    return "event";
}

// Returns false every time, so a caller can set the fault and fail in one statement. The text
// gives both causes because a failed varint read does not tell which it was.
bool CutShort(RecordedEvent kind, std::string& fault) {
    fault = std::string("its ") + EventName(kind) +
            " event is cut short or holds a number above 2^32 - 1";
    return false;
}

// Rebuilds a full answer from the changed fields and the remembered ones. The slot is filled in
// place but counted only at the end, so an answer that fails halfway is not among the counted
// ones.
bool DecodeJoystick(ByteReader& bytes, RecordedEvent kind, EventCodecState& state,
                    FrameEvents& events, std::string& fault) {
    if (events.joystickCount == kMaxJoystickAnswers) {
        fault = Describe("it holds more than %u joystick answers", kMaxJoystickAnswers);
        return false;
    }
    JoystickAnswer& answer = events.joystick[events.joystickCount];
    answer = JoystickAnswer{};
    answer.kind = kind;
    uint32_t changed = 0;
    if (!ReadVarint(bytes, answer.result) || !ReadVarint(bytes, changed)) {
        return CutShort(kind, fault);
    }
    const int count = FieldCount(kind);
    // Any bit at or above the field count is refused: with 6 fields, a mask of 64 leaves 1 after
    // the shift. Such a bit would have a value behind it that the loop below never reads, and the
    // following events would be misread.
    if ((changed >> count) != 0) {
        fault = Describe("its joystick answer names field %u, beyond the record",
                         static_cast<unsigned>(count));
        return false;
    }
    uint32_t* last = LastFields(state, kind);
    for (int i = 0; i < count; ++i) {
        // A changed field is read straight into the history, so the copy below serves both cases:
        // it takes the new value or the one carried over.
        if ((changed & (1u << i)) != 0 && !ReadVarint(bytes, last[i])) {
            return CutShort(kind, fault);
        }
        answer.fields[i] = last[i];
    }
    ++events.joystickCount;
    return true;
}

// For NoGamepad, present is false and no byte is read: the flags stay 0, the axis loop skips both
// axes, and the answer comes out with no pad, no buttons and a centred stick.
bool DecodeGamepad(ByteReader& bytes, bool present, EventCodecState& state, FrameEvents& events,
                   std::string& fault) {
    if (events.gamepadCount == kMaxGamepadAnswers) {
        fault = Describe("it holds more than %u game pad answers", kMaxGamepadAnswers);
        return false;
    }
    uint8_t flags = 0;
    if (present && !bytes.ReadU8(flags)) {
        return CutShort(RecordedEvent::Gamepad, fault);
    }
    const uint8_t known = kPadPresent | kPadFace | kPadStart | kPadX | kPadY;
    // A Gamepad event must have the present bit and no bit outside the five known ones. Flags of 2
    // fail for want of the present bit, and flags of 33 fail because 32 is unknown.
    if (present && ((flags & ~known) != 0 || (flags & kPadPresent) == 0)) {
        fault = Describe("its game pad answer has the flags %u, which no answer has", flags);
        return false;
    }
    for (const uint8_t axis : {kPadX, kPadY}) {
        uint32_t value = 0;
        if ((flags & axis) == 0) {
            continue;
        }
        if (!ReadVarint(bytes, value)) {
            return CutShort(RecordedEvent::Gamepad, fault);
        }
        // Checked before narrowing, which would otherwise fold 65536 into 0. A value in range
        // turns back into its signed form, 65535 into -1.
        if (value > 0xFFFF) {
            fault = Describe("its game pad answer has a stick position of %u", value);
            return false;
        }
        (axis == kPadX ? state.lastPadX : state.lastPadY) =
            static_cast<int16_t>(static_cast<uint16_t>(value));
    }
    GamepadAnswer& answer = events.gamepad[events.gamepadCount++];
    answer.present = (flags & kPadPresent) != 0;
    answer.face = (flags & kPadFace) != 0;
    answer.start = (flags & kPadStart) != 0;
    // An axis without its flag takes the remembered position. With no pad the answer says 0, but
    // the history keeps the old position, as it does in EncodeGamepad.
    answer.leftX = answer.present ? state.lastPadX : 0;
    answer.leftY = answer.present ? state.lastPadY : 0;
    return true;
}

bool Twice(RecordedEvent kind, std::string& fault) {
    fault = std::string("it holds two ") + EventName(kind) + " events";
    return false;
}

} // namespace

// Sets the counts and flags to nothing held. The arrays keep their old contents, so entries at or
// beyond a count must not be read.
void ClearFrameEvents(FrameEvents& events) {
    events.keyCount = 0;
    events.hasSteer = false;
    events.steer = 0.0f;
    events.hasThrottle = false;
    events.throttle = 0.0f;
    events.hasFocus = false;
    events.focused = false;
    events.clockCount = 0;
    events.joystickCount = 0;
    events.gamepadCount = 0;
    events.hasState = false;
    events.state = 0;
}

// Puts the history at zero, the common starting point for both directions. The first clock
// difference after this is the whole reading, and the first joystick answer lists every field that
// is not zero.
void ResetEventCodec(EventCodecState& state) {
    state.lastClock = 0;
    std::memset(state.lastCaps, 0, sizeof state.lastCaps);
    std::memset(state.lastPosition, 0, sizeof state.lastPosition);
    state.lastPadX = 0;
    state.lastPadY = 0;
}

void EncodeEvents(const FrameEvents& events, bool gateFirst, EventCodecState& state,
                  std::vector<uint8_t>& out) {
    int firstClock = 0;
    if (gateFirst && events.clockCount > 0) {
        // With a last reading of 1000 and a new one of 1016, only 16 is written. It needs no kind
        // byte because DecodeEvents, given the same gateFirst, takes a difference from the front
        // before it looks for events.
        AppendVarint(out, events.clock[0] - state.lastClock);
        state.lastClock = events.clock[0];
        // Keeps the clock loop below from writing this reading a second time.
        firstClock = 1;
    }
    // Keys go out in the order they are held, three bytes each, and each code may appear once:
    // DecodeEvents refuses a frame that changes the same key twice.
    for (int i = 0; i < events.keyCount; ++i) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::Key));
        out.push_back(events.keyCodes[i]);
        out.push_back(events.keyValues[i]);
    }
    if (events.hasSteer) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::Steer));
        AppendFloatBits(out, events.steer);
    }
    if (events.hasThrottle) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::Throttle));
        AppendFloatBits(out, events.throttle);
    }
    if (events.hasFocus) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::Focus));
        out.push_back(events.focused ? 1 : 0);
    }
    for (int i = firstClock; i < events.clockCount; ++i) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::Clock));
        // Unsigned: a reading across the counter's wrap is a small difference too.
        AppendVarint(out, events.clock[i] - state.lastClock);
        state.lastClock = events.clock[i];
    }
    for (int i = 0; i < events.joystickCount; ++i) {
        EncodeJoystick(events.joystick[i], state, out);
    }
    for (int i = 0; i < events.gamepadCount; ++i) {
        EncodeGamepad(events.gamepad[i], state, out);
    }
    if (events.hasState) {
        out.push_back(static_cast<uint8_t>(RecordedEvent::State));
        AppendLe64(out, events.state);
    }
}

// Accepts the kinds in any order, though answers of one kind keep their order among themselves.
// When it returns false, events may hold what was decoded before the fault, so it should not be
// used as a whole frame.
bool DecodeEvents(ByteReader bytes, bool gateFirst, bool readingsOnly, EventCodecState& state,
                  FrameEvents& events, std::string& fault) {
    ClearFrameEvents(events);
    if (gateFirst) {
        uint32_t difference = 0;
        if (!ReadVarint(bytes, difference)) {
            return CutShort(RecordedEvent::Clock, fault);
        }
        // The sum wraps as the encoder's subtraction did: 0xFFFFFFF0 plus 0x20 gives back 0x10.
        state.lastClock += difference;
        events.clock[events.clockCount++] = state.lastClock;
    }
    // Starts afresh with each call, so a key may change once in every frame. It also keeps
    // keyCount from going above kKeyTableSize.
    bool keySeen[kKeyTableSize] = {};
    while (bytes.Remaining() > 0) {
        uint8_t kindByte = 0;
        // The loop condition has just found a byte remaining, so the result is not tested.
        bytes.ReadU8(kindByte);
        const auto kind = static_cast<RecordedEvent>(kindByte);
        const bool reading = kind == RecordedEvent::Clock || kind == RecordedEvent::JoystickCaps ||
                             kind == RecordedEvent::JoystickPosition ||
                             kind == RecordedEvent::Gamepad || kind == RecordedEvent::NoGamepad;
        // Numbers outside 1 to 10 pass this test and go on to the switch, whose default reports
        // the number itself.
        if (readingsOnly && !reading && kindByte >= 1 && kindByte <= 10) {
            fault = std::string("a ") + EventName(kind) + " event stands among start-up's readings";
            return false;
        }
        switch (kind) {
        case RecordedEvent::Clock: {
            uint32_t difference = 0;
            if (!ReadVarint(bytes, difference)) {
                return CutShort(kind, fault);
            }
            // The gate's reading counts towards this limit too. The test comes before the history
            // moves and before the array is written.
            if (events.clockCount == kMaxClockReadings) {
                fault = Describe("it holds more than %u clock readings", kMaxClockReadings);
                return false;
            }
            state.lastClock += difference;
            events.clock[events.clockCount++] = state.lastClock;
            break;
        }
        case RecordedEvent::Key: {
            uint8_t code = 0;
            uint8_t value = 0;
            if (!bytes.ReadU8(code) || !bytes.ReadU8(value)) {
                return CutShort(kind, fault);
            }
            // Must come before keySeen is indexed with the code.
            if (code >= kKeyTableSize) {
                fault = Describe("it names key %u, beyond the 255-entry key table", code);
                return false;
            }
            if (keySeen[code]) {
                fault = Describe("it changes key %u twice", code);
                return false;
            }
            keySeen[code] = true;
            events.keyCodes[events.keyCount] = code;
            events.keyValues[events.keyCount] = value;
            ++events.keyCount;
            break;
        }
        case RecordedEvent::Steer:
        case RecordedEvent::Throttle: {
            const bool steer = kind == RecordedEvent::Steer;
            if (steer ? events.hasSteer : events.hasThrottle) {
                return Twice(kind, fault);
            }
            // Read into a local first, so the flag and the value in events are set only once all
            // the bytes have been taken.
            float value = 0.0f;
            if (!ReadFloatBits(bytes, value)) {
                return CutShort(kind, fault);
            }
            (steer ? events.hasSteer : events.hasThrottle) = true;
            (steer ? events.steer : events.throttle) = value;
            break;
        }
        case RecordedEvent::JoystickCaps:
        case RecordedEvent::JoystickPosition:
            if (!DecodeJoystick(bytes, kind, state, events, fault)) {
                return false;
            }
            break;
        case RecordedEvent::Focus: {
            uint8_t value = 0;
            if (events.hasFocus) {
                return Twice(kind, fault);
            }
            if (!bytes.ReadU8(value)) {
                return CutShort(kind, fault);
            }
            if (value > 1) {
                fault = Describe("its focus event holds %u, neither 0 nor 1", value);
                return false;
            }
            events.hasFocus = true;
            events.focused = value == 1;
            break;
        }
        case RecordedEvent::State:
            if (events.hasState) {
                return Twice(kind, fault);
            }
            if (!ReadLe64(bytes, events.state)) {
                return CutShort(kind, fault);
            }
            events.hasState = true;
            break;
        case RecordedEvent::Gamepad:
        case RecordedEvent::NoGamepad:
            if (!DecodeGamepad(bytes, kind == RecordedEvent::Gamepad, state, events, fault)) {
                return false;
            }
            break;
        // Events carry no length, so an unknown one cannot be stepped over and the whole decode
        // fails.
        default:
            fault = Describe("it holds an event of unknown kind %u", kindByte);
            return false;
        }
    }
    return true;
}
