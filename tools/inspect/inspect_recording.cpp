/*
 * Reads one recording through to its end and prints its header, totals over its frames and a
 * verdict. InspectRecording pulls frames one at a time into a single reused FrameEvents, adds each
 * to running counts and, when events are asked for, has FrameLine turn it into text. Those lines
 * are held back until the totals are out, so the summary comes first. The result of the last read
 * decides between "ok" and "damaged", and with it the return value.
 */
#include "tools/inspect/inspect.h"
#include "tools/inspect/report.h"

#include "platform/joystick.h"
#include "replay/recording_file.h"
#include "settings/settings.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

std::string Hex(uint64_t value) {
    // Sixteen digits and the terminating null. The zero padding keeps digests the same width, so
    // 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// One frame as a line: its clock readings (the first as the time since the one before), the
// inputs that changed, the joystick's answers and the state digest when it carries one.
std::string FrameLine(uint32_t number, const FrameEvents& events, uint32_t previousGate) {
    // previousGate is the first clock reading of the frame before, or the last start-up reading
    // for the first frame. With 1016 now and 1000 before, the line of frame 1 starts "1 +16ms".
    std::string line =
        std::to_string(number) + " +" + std::to_string(events.clock[0] - previousGate) + "ms";
    // Further readings are offsets from this frame's own first reading, not from each other: 1016,
    // 1018, 1021 gives clock+2 and clock+5.
    for (int i = 1; i < events.clockCount; ++i) {
        line += " clock+" + std::to_string(events.clock[i] - events.clock[0]);
    }
    for (int i = 0; i < events.keyCount; ++i) {
        line +=
            " key" + std::to_string(events.keyCodes[i]) + "=" + std::to_string(events.keyValues[i]);
    }
    if (events.hasSteer) {
        line += " steer=" + FloatText(events.steer);
    }
    if (events.hasThrottle) {
        line += " throttle=" + FloatText(events.throttle);
    }
    // The state is printed only on frames that carry a focus event; a line without either word
    // means no change.
    if (events.hasFocus) {
        line += events.focused ? " focus" : " unfocused";
    }
    for (int i = 0; i < events.joystickCount; ++i) {
        const JoystickAnswer& answer = events.joystick[i];
        // The kind is tested before the result, so a caps answer shows its result number even when
        // that number is the unplugged error.
        if (answer.kind == RecordedEvent::JoystickCaps) {
            line += " caps=" + std::to_string(answer.result);
        } else if (answer.result == kJoystickErrorUnplugged) {
            line += " stick=unplugged";
        } else {
            line += " stick=" + std::to_string(answer.fields[0]) + "," +
                    std::to_string(answer.fields[1]) + "," + std::to_string(answer.fields[6]);
        }
    }
    for (int i = 0; i < events.gamepadCount; ++i) {
        const GamepadAnswer& pad = events.gamepad[i];
        line += pad.present
                    ? " pad=" + std::to_string(pad.leftX) + "," + std::to_string(pad.leftY) +
                          (pad.face ? ",face" : "") + (pad.start ? ",start" : "")
                    : " pad=none";
    }
    if (events.hasState) {
        line += " state=" + Hex(events.state);
    }
    return line;
}

} // namespace

// The header, then what the frames add up to: how long the match ran by its own clock, the
// longest frame, the pauses, the input and joystick events, and how the file ends.
bool InspectRecording(const std::string& path, const InspectOptions& options) {
    RecordingReader reader;
    RecordingHeader header{};
    std::string fault;
    // The header is read only once the file has opened. Either failure leaves its reason in fault,
    // and both leave through the same close.
    if (!OpenRecordingFile(reader, path.c_str(), fault) ||
        !ReadRecordingHeader(reader, header, fault)) {
        PrintField("result", std::string("refused"));
        PrintField("error", fault);
        CloseRecordingReader(reader);
        return false;
    }
    PrintField("version", static_cast<long long>(header.version));
    PrintField("gameVersion", std::string(header.gameVersion));
    PrintField("mediaDigest", Hex(header.mediaDigest));
    PrintField("seed", static_cast<long long>(header.seed));
    PrintField("digestInterval", static_cast<long long>(header.digestInterval));
    PrintField("frameRate", std::string(FrameRateName(header.frameRate)));
    PrintField("framePeriodUs", static_cast<long long>(header.framePeriodUs));
    PrintField("opponent", std::string(OpponentStrengthName(header.opponent)));
    PrintField("startReadings", static_cast<long long>(header.start.clockCount));
    PrintField("startJoystickAnswers", static_cast<long long>(header.start.joystickCount));
    // Time counts from the last reading taken before the first frame, so the start-up readings
    // themselves are not part of the match. Without start readings the first gap is the first
    // frame's whole clock value.
    const uint32_t start =
        header.start.clockCount > 0 ? header.start.clock[header.start.clockCount - 1] : 0;
    uint32_t previousGate = start;
    uint32_t longest = 0;
    long long keyChanges = 0, pauses = 0, pointerChanges = 0, joystickAnswers = 0, unplugged = 0,
              padReadings = 0, focusChanges = 0, digests = 0;
    std::vector<std::string> lines;
    FrameEvents events{};
    RecordingEnd end{};
    // Kept outside the loop because the switch at the end needs the value that stopped it.
    FrameRead read = FrameRead::Frame;
    for (;;) {
        read = ReadRecordingFrame(reader, events, end, fault);
        // Leaves before any counting, so a read that gave no whole frame adds nothing to the
        // totals.
        if (read != FrameRead::Frame) {
            break;
        }
        // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 is
        // 32.
        const uint32_t gap = events.clock[0] - previousGate;
        longest = gap > longest ? gap : longest;
        keyChanges += events.keyCount;
        for (int i = 0; i < events.keyCount; ++i) {
            // Only nonzero key values count, so letting go of the key does not add a second pause.
            pauses += events.keyCodes[i] == kPauseKeyCode && events.keyValues[i] != 0 ? 1 : 0;
        }
        // Counts frames, not changes: steer and throttle together in one frame add 1.
        pointerChanges += events.hasSteer || events.hasThrottle ? 1 : 0;
        joystickAnswers += events.joystickCount;
        for (int i = 0; i < events.joystickCount; ++i) {
            // Goes by the result alone, whatever the kind of answer, unlike the wording in
            // FrameLine.
            unplugged += events.joystick[i].result == kJoystickErrorUnplugged ? 1 : 0;
        }
        for (int i = 0; i < events.gamepadCount; ++i) {
            padReadings += events.gamepad[i].present ? 1 : 0;
        }
        focusChanges += events.hasFocus ? 1 : 0;
        digests += events.hasState ? 1 : 0;
        // FrameLine needs the previous frame's reading, so this must run before previousGate moves
        // on below.
        if (options.withEvents) {
            lines.push_back(FrameLine(reader.frames, events, previousGate));
        }
        previousGate = events.clock[0];
    }
    CloseRecordingReader(reader);
    PrintField("frames", static_cast<long long>(reader.frames));
    // The sum of all the gaps. From a start of 1000 with frames at 1016 and 1050 this is 50, and
    // longestFrameMs is 34. Readings after the last frame's first one are left out, and a
    // recording with no frames gives 0.
    PrintField("milliseconds", static_cast<long long>(previousGate - start));
    PrintField("longestFrameMs", static_cast<long long>(longest));
    PrintField("pPresses", pauses);
    PrintField("keyChanges", keyChanges);
    PrintField("pointerFrames", pointerChanges);
    PrintField("joystickAnswers", joystickAnswers);
    PrintField("unpluggedAnswers", unplugged);
    PrintField("padReadings", padReadings);
    PrintField("focusChanges", focusChanges);
    PrintField("stateDigests", digests);
    for (const std::string& line : lines) {
        PrintField("frame", line);
    }
    switch (read) {
    case FrameRead::End:
        PrintField("end", "state " + Hex(end.state));
        PrintField("result", std::string("ok"));
        return true;
    // Still a success: every frame that was read is whole, and only the closing state is absent,
    // so there is no digest to print.
    case FrameRead::Unended:
        PrintField("end", std::string("none: the recording was cut off after a whole frame"));
        PrintField("result", std::string("ok"));
        return true;
    // The totals and frame lines printed above still stand for the frames read before the damage.
    default:
        PrintField("result", std::string("damaged"));
        PrintField("error", fault);
        return false;
    }
}
