// Fuzzes the recording reader from memory: any bytes must give a header and frames or a clean
// refusal, never a read outside the input. What reads cleanly must write back to bytes that
// read as the same header and frames, and write back again to the very same bytes.
#include "replay/recording_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one pass over some bytes yields. When the header is refused, last stays Unended and frames
// stays empty; end counts only when last is End.
struct Reading {
    bool headerRead = false;
    RecordingHeader header{};
    std::vector<FrameEvents> frames;
    FrameRead last = FrameRead::Unended;
    RecordingEnd end{};
};

Reading ReadAll(const uint8_t* data, size_t size) {
    Reading reading;
    RecordingReader reader;
    OpenRecordingBytes(reader, data, size);
    std::string fault;
    reading.headerRead = ReadRecordingHeader(reader, reading.header, fault);
    if (!reading.headerRead) {
        // A refused header must come with a reason, and that reason must fit on one line.
        if (fault.empty() || fault.find('\n') != std::string::npos) {
            std::abort();
        }
        return reading;
    }
    FrameEvents events{};
    for (;;) {
        // Cleared before each read, so the text left after the loop can only come from the read
        // that ended it.
        fault.clear();
        reading.last = ReadRecordingFrame(reader, events, reading.end, fault);
        if (reading.last != FrameRead::Frame) {
            break;
        }
        reading.frames.push_back(events);
    }
    const bool faulty = reading.last == FrameRead::CutShort || reading.last == FrameRead::Malformed;
    // The equality catches both mismatches: a failed read without a reason, and a reason after a
    // read that did not fail. The reader's own frame count must also match the frames it handed
    // out.
    if (faulty == fault.empty() || reader.frames != reading.frames.size()) {
        std::abort();
    }
    return reading;
}

std::vector<uint8_t> WriteAll(const Reading& reading) {
    std::vector<uint8_t> bytes;
    // One codec state runs through the header and then the frames in their order, so it must be
    // reset once here and not between frames.
    EventCodecState codec;
    ResetEventCodec(codec);
    EncodeRecordingHeader(reading.header, codec, bytes);
    for (const FrameEvents& events : reading.frames) {
        EncodeRecordingFrame(events, codec, bytes);
    }
    // An end is written only if one was read. Input that was cut short or malformed is written
    // back as just its whole frames.
    if (reading.last == FrameRead::End) {
        EncodeRecordingEnd(reading.end, bytes);
    }
    return bytes;
}

// Loops over a's count alone, so the counts must already be known to be equal; SameEvents checks
// that first.
bool SameAnswers(const FrameEvents& a, const FrameEvents& b) {
    for (int i = 0; i < a.joystickCount; ++i) {
        const JoystickAnswer& x = a.joystick[i];
        const JoystickAnswer& y = b.joystick[i];
        if (x.kind != y.kind || x.result != y.result ||
            std::memcmp(x.fields, y.fields, sizeof x.fields) != 0) {
            return false;
        }
    }
    return true;
}

bool SamePads(const FrameEvents& a, const FrameEvents& b) {
    for (int i = 0; i < a.gamepadCount; ++i) {
        const GamepadAnswer& x = a.gamepad[i];
        const GamepadAnswer& y = b.gamepad[i];
        if (x.present != y.present || x.leftX != y.leftX || x.leftY != y.leftY ||
            x.face != y.face || x.start != y.start) {
            return false;
        }
    }
    return true;
}

// Each count is compared before the arrays it measures, and && stops at the first difference, so
// no comparison runs on mismatched lengths. Steer and throttle are compared as raw bytes even when
// their flags are off, so an absent value has to survive the round trip too.
bool SameEvents(const FrameEvents& a, const FrameEvents& b) {
    return a.keyCount == b.keyCount &&
           std::memcmp(a.keyCodes, b.keyCodes, static_cast<size_t>(a.keyCount)) == 0 &&
           std::memcmp(a.keyValues, b.keyValues, static_cast<size_t>(a.keyCount)) == 0 &&
           a.hasSteer == b.hasSteer && std::memcmp(&a.steer, &b.steer, sizeof a.steer) == 0 &&
           a.hasThrottle == b.hasThrottle &&
           std::memcmp(&a.throttle, &b.throttle, sizeof a.throttle) == 0 &&
           a.hasFocus == b.hasFocus && a.focused == b.focused && a.clockCount == b.clockCount &&
           std::memcmp(a.clock, b.clock, sizeof(uint32_t) * a.clockCount) == 0 &&
           a.joystickCount == b.joystickCount && SameAnswers(a, b) &&
           a.gamepadCount == b.gamepadCount && SamePads(a, b) && a.hasState == b.hasState &&
           a.state == b.state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Reading first = ReadAll(data, size);
    if (!first.headerRead) {
        return 0;
    }
    // The input itself is not compared with these bytes, because a damaged tail is dropped in
    // writing; the second pass is held against the first instead.
    const std::vector<uint8_t> written = WriteAll(first);
    const Reading second = ReadAll(written.data(), written.size());
    if (!second.headerRead || second.frames.size() != first.frames.size() ||
        std::strcmp(second.header.gameVersion, first.header.gameVersion) != 0 ||
        second.header.seed != first.header.seed ||
        second.header.mediaDigest != first.header.mediaDigest ||
        second.header.digestInterval != first.header.digestInterval ||
        !SameEvents(second.header.start, first.header.start)) {
        std::abort();
    }
    for (size_t i = 0; i < first.frames.size(); ++i) {
        if (!SameEvents(first.frames[i], second.frames[i])) {
            std::abort();
        }
    }
    // Three whole frames followed by a broken fourth give CutShort or Malformed at first; the
    // rewritten bytes hold three frames and no end, so the second pass must finish as Unended.
    const bool ended = first.last == FrameRead::End;
    if ((second.last == FrameRead::End) != ended || (!ended && second.last != FrameRead::Unended) ||
        WriteAll(second) != written) {
        std::abort();
    }
    return 0;
}
