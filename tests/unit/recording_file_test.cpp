// The recording's file: what is written reads back exactly and small, a recording cut off
// between frames reads to its last frame, and every kind of damaged or foreign file is
// refused with a line that says what is wrong.
#include "replay/recording_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sound header that most tests write, and that the damaged-file cases spoil one field at a
// time. Its values are picked so that a lost or altered field shows when it is read back.
RecordingHeader SomeHeader() {
    RecordingHeader header{};
    ClearFrameEvents(header.start);
    header.version = kRecordingVersion;
    std::snprintf(header.gameVersion, sizeof header.gameVersion, "1.0.0");
    // Every byte of the digest differs, so bytes read back in the wrong order cannot pass.
    header.mediaDigest = 0x0123456789ABCDEFull;
    // Above 2^31 - 1, so the seed survives only as an unsigned 32-bit number.
    header.seed = 4000000000u;
    header.digestInterval = kStateDigestInterval;
    // Rate, period and opponent all differ from what a version 1 file reads as, so a reader that
    // fell back to those defaults would be caught.
    header.frameRate = FrameRate::Display;
    // One frame at 144 Hz: 1000000 / 144 = 6944.4, cut to whole microseconds.
    header.framePeriodUs = 6944;
    header.opponent = OpponentStrength::Hard;
    // Each reading goes in at the current count, which then grows by one, so the order here is the
    // order in the file.
    header.start.clock[header.start.clockCount++] = 4000000000u;
    header.start.clock[header.start.clockCount++] = 4000000045u;
    return header;
}

// A frame that holds only the gate's clock reading. Tests that need more add to it, which keeps
// the gate's reading at index 0, where the codec expects it.
FrameEvents Idle(uint32_t clock) {
    FrameEvents events{};
    ClearFrameEvents(events);
    events.clock[events.clockCount++] = clock;
    return events;
}

// A frame with one event of every kind, the floats the awkward ones.
FrameEvents Busy(uint32_t clock) {
    FrameEvents events = Idle(clock);
    events.clock[events.clockCount++] = clock + 2;
    events.keyCodes[0] = 0x20;
    events.keyValues[0] = 1;
    // The highest key code a file may name: the table has 255 entries, and code 255 is refused
    // among the damaged files.
    events.keyCodes[1] = 254;
    events.keyValues[1] = 0;
    events.keyCount = 2;
    events.hasSteer = true;
    // Equality cannot check this value or the NaN below: -0.0f equals 0.0f, and a NaN differs even
    // from itself. The reading test compares their bits instead.
    events.steer = -0.0f;
    events.hasThrottle = true;
    events.throttle = std::numeric_limits<float>::quiet_NaN();
    events.hasFocus = true;
    events.focused = false;
    JoystickAnswer& caps = events.joystick[events.joystickCount++];
    caps = JoystickAnswer{};
    caps.kind = RecordedEvent::JoystickCaps;
    caps.result = 0;
    // Only two fields are set here. The others stay zero and must read back as zero too.
    caps.fields[1] = 65535;
    caps.fields[13] = 4;
    JoystickAnswer& position = events.joystick[events.joystickCount++];
    position = JoystickAnswer{};
    position.kind = RecordedEvent::JoystickPosition;
    // A nonzero result together with filled fields, so both have to be kept.
    position.result = 167;
    position.fields[0] = 32768;
    position.fields[8] = 0xFFFF;
    // The three pad answers use both ends of the 16-bit axis range, then no pad at all, then a pad
    // whose x is the same as before the gap while its y has changed.
    events.gamepad[events.gamepadCount++] = GamepadAnswer{true, -32768, 32767, true, false};
    events.gamepad[events.gamepadCount++] = GamepadAnswer{false, 0, 0, false, false};
    events.gamepad[events.gamepadCount++] = GamepadAnswer{true, -32768, 5, false, true};
    events.hasState = true;
    // The top bit is set and the eight bytes all differ, so a sign error or a swapped byte order
    // would show.
    events.state = 0xFEDCBA9876543210ull;
    return events;
}

// Builds a whole recording in memory. With ended false it stops after its last frame, as a
// recording does when the game is killed.
std::vector<uint8_t> Encode(const RecordingHeader& header, const std::vector<FrameEvents>& frames,
                            bool ended, uint64_t state = 7) {
    std::vector<uint8_t> bytes;
    // One codec state runs through the header and all the frames, because values are written
    // relative to earlier ones. Resetting it between frames would change the bytes.
    EventCodecState codec;
    ResetEventCodec(codec);
    EncodeRecordingHeader(header, codec, bytes);
    for (const FrameEvents& events : frames) {
        EncodeRecordingFrame(events, codec, bytes);
    }
    if (ended) {
        // The mark counts the frames just written, so it agrees with them by construction. A test
        // that wants a wrong count has to append its own mark.
        EncodeRecordingEnd({static_cast<uint32_t>(frames.size()), state}, bytes);
    }
    return bytes;
}

// Gives the float's bit pattern through memcpy, which keeps the sign of zero and the exact NaN
// that a comparison of floats would lose.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A recording of the first format has no frame rate and no opponent: its matches were played at
// the designed 30 ms gate against the normal opponent, and it reads so.
TEST(RecordingFileTest, TheFirstFormatReadsAsTheDesignedGateAndOpponent) {
    RecordingHeader header = SomeHeader();
    // The encoder follows the version in the header and leaves out the fields that version 1
    // lacks, although SomeHeader has filled them.
    header.version = 1;
    const std::vector<uint8_t> bytes = Encode(header, {Idle(4000000080u)}, true);
    RecordingHeader v2 = SomeHeader();
    // The six bytes are one for the kind of frame rate, four for the period and one for the
    // opponent. The header's length still fits in one byte, so nothing else grows.
    EXPECT_EQ(bytes.size() + 6, Encode(v2, {Idle(4000000080u)}, true).size())
        << "version 2 adds six bytes to the header";
    RecordingReader reader;
    OpenRecordingBytes(reader, bytes.data(), bytes.size());
    RecordingHeader read{};
    std::string fault;
    ASSERT_TRUE(ReadRecordingHeader(reader, read, fault)) << fault;
    EXPECT_EQ(read.version, 1);
    // The header given to the encoder said Display, 6944 us and Hard. None of that is in the file,
    // so these values can only come from the reader.
    EXPECT_EQ(read.frameRate, FrameRate::Gate30);
    EXPECT_EQ(read.framePeriodUs, kGate30PeriodUs);
    EXPECT_EQ(read.opponent, OpponentStrength::Normal);
    FrameEvents events{};
    RecordingEnd end{};
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame) << fault;
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::End) << fault;
}

TEST(RecordingFileTest, EveryEventReadsBackExactlyAcrossTheClocksWrap) {
    const RecordingHeader header = SomeHeader();
    // The second frame's readings cross 2^32 ms.
    const std::vector<FrameEvents> frames = {Busy(4294967200u), Busy(4294967290u), Idle(40u)};
    // From 4294967292, the second frame's last reading, to the third frame's 40 is 44 ms in
    // unsigned 32-bit arithmetic: 4 up to 2^32 and 40 beyond.
    const std::vector<uint8_t> bytes = Encode(header, frames, true, 99);

    RecordingReader reader;
    OpenRecordingBytes(reader, bytes.data(), bytes.size());
    RecordingHeader read{};
    std::string fault;
    // The header has to be read before any frame: the frames start where it ends, and their values
    // build on the codec state it leaves.
    ASSERT_TRUE(ReadRecordingHeader(reader, read, fault)) << fault;
    EXPECT_STREQ(read.gameVersion, "1.0.0");
    EXPECT_EQ(read.mediaDigest, header.mediaDigest);
    EXPECT_EQ(read.seed, header.seed);
    EXPECT_EQ(read.digestInterval, kStateDigestInterval);
    EXPECT_EQ(read.frameRate, FrameRate::Display);
    EXPECT_EQ(read.framePeriodUs, 6944u);
    EXPECT_EQ(read.opponent, OpponentStrength::Hard);
    ASSERT_EQ(read.start.clockCount, 2);
    EXPECT_EQ(read.start.clock[1], 4000000045u);

    // The same object takes all three frames. The idle last one therefore also shows that no key,
    // steer or pad answer of the busy frame before it stays behind.
    FrameEvents events{};
    RecordingEnd end{};
    for (const FrameEvents& written : frames) {
        ASSERT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame) << fault;
        // The counts are asserted, not just expected, so that the loops below don't compare
        // entries that were not read.
        ASSERT_EQ(events.clockCount, written.clockCount);
        for (int i = 0; i < written.clockCount; ++i) {
            EXPECT_EQ(events.clock[i], written.clock[i]);
        }
        ASSERT_EQ(events.keyCount, written.keyCount);
        for (int i = 0; i < written.keyCount; ++i) {
            EXPECT_EQ(events.keyCodes[i], written.keyCodes[i]);
            EXPECT_EQ(events.keyValues[i], written.keyValues[i]);
        }
        EXPECT_EQ(events.hasSteer, written.hasSteer);
        EXPECT_EQ(Bits(events.steer), Bits(written.steer)) << "negative zero kept";
        EXPECT_EQ(Bits(events.throttle), Bits(written.throttle)) << "NaN bits kept";
        EXPECT_EQ(events.hasFocus, written.hasFocus);
        ASSERT_EQ(events.joystickCount, written.joystickCount);
        for (int i = 0; i < written.joystickCount; ++i) {
            EXPECT_EQ(events.joystick[i].kind, written.joystick[i].kind);
            EXPECT_EQ(events.joystick[i].result, written.joystick[i].result);
            // The whole array is compared, with the fields that Busy left at zero.
            EXPECT_EQ(0, std::memcmp(events.joystick[i].fields, written.joystick[i].fields,
                                     sizeof events.joystick[i].fields));
        }
        ASSERT_EQ(events.gamepadCount, written.gamepadCount);
        for (int i = 0; i < written.gamepadCount; ++i) {
            const GamepadAnswer& a = events.gamepad[i];
            const GamepadAnswer& b = written.gamepad[i];
            EXPECT_EQ(a.present, b.present);
            EXPECT_EQ(a.leftX, b.leftX);
            EXPECT_EQ(a.leftY, b.leftY);
            EXPECT_EQ(a.face, b.face);
            EXPECT_EQ(a.start, b.start);
        }
        EXPECT_EQ(events.hasState, written.hasState);
        EXPECT_EQ(events.state, written.state);
    }
    // The end mark is a read of its own after the last frame, and only then are the fields of end
    // looked at.
    ASSERT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::End) << fault;
    EXPECT_EQ(end.frames, 3u);
    EXPECT_EQ(end.state, 99u);
}

TEST(RecordingFileTest, AFrameWithNothingButItsGateReadingTakesTwoBytes) {
    // 33 frames a second of a player who touches nothing and holds no pad: about 4 KB a minute.
    const RecordingHeader header = SomeHeader();
    const std::vector<uint8_t> one = Encode(header, {Idle(4000000080u)}, false);
    const std::vector<uint8_t> two = Encode(header, {Idle(4000000080u), Idle(4000000111u)}, false);
    // Header and first frame are the same in both, so the difference is the second frame alone:
    // one byte for its length and one for the step of 31 ms.
    EXPECT_EQ(two.size() - one.size(), 2u);
    // This size takes in the first frame as well, so the header itself is smaller still.
    EXPECT_LT(one.size(), 48u) << "the header";
}

TEST(RecordingNumbersTest, EachVarintLengthHoldsItsWholeRangeAndNoMore) {
    // The largest value of each length and the smallest of the next, written and read back.
    struct Case {
        uint32_t value;
        std::size_t bytes;
    };
    // Each byte carries seven bits, so the lengths change at 2^7, 2^14, 2^21 and 2^28. Five bytes
    // have room for 35 bits, of which a 32-bit value needs only four in the last byte.
    const Case cases[] = {
        {0, 1},       {127, 1},     {128, 2},       {16383, 2},     {16384, 3},
        {2097151, 3}, {2097152, 4}, {268435455, 4}, {268435456, 5}, {0xFFFFFFFFu, 5},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        AppendVarint(out, c.value);
        EXPECT_EQ(out.size(), c.bytes) << c.value;
        ByteReader reader{out.data(), out.size(), 0};
        uint32_t value = 0;
        EXPECT_TRUE(ReadVarint(reader, value)) << c.value;
        EXPECT_EQ(value, c.value);
        // Reading must use up exactly the bytes that were written, or whatever follows the number
        // would be read from the wrong place.
        EXPECT_EQ(reader.Remaining(), 0u) << c.value;
    }
}

TEST(RecordingFileTest, APadsStickAxesAreEachWrittenOnlyWhenTheyMoved) {
    // Each axis is compared with its own last value: here a new y equal to the last x, and a
    // new x equal to the last y.
    struct Answer {
        int16_t x;
        int16_t y;
        std::size_t axisBytes; // the moved axes' varints
    };
    // From {3, 7} to {3, 3} only y moves, and from {5, 9} to {9, 9} only x. A coder with one
    // shared last value would skip both moves. In the last row y becomes -1, which is written as
    // the unsigned 65535 and so takes three bytes.
    const Answer answers[] = {{3, 7, 2}, {3, 3, 1}, {3, 3, 0}, {5, 9, 2}, {9, 9, 1}, {9, -1, 3}};
    // Writer and reader each keep their own state across all the answers and must move in step. A
    // state reset inside the loop would forget the last axes.
    EventCodecState writing;
    ResetEventCodec(writing);
    EventCodecState reading;
    ResetEventCodec(reading);
    uint32_t clock = 0;
    for (const Answer& a : answers) {
        // Steps of 30 ms keep the gate's reading to one byte, which the size check below counts
        // on.
        FrameEvents events = Idle(clock += 30);
        events.gamepad[events.gamepadCount++] = GamepadAnswer{true, a.x, a.y, false, false};
        std::vector<uint8_t> body;
        EncodeEvents(events, true, writing, body);
        // The gate's reading, the kind and the flags, then the axes that moved.
        EXPECT_EQ(body.size(), 3 + a.axisBytes) << a.x << "," << a.y;
        FrameEvents read{};
        std::string fault;
        ASSERT_TRUE(DecodeEvents({body.data(), body.size(), 0}, true, false, reading, read, fault))
            << fault;
        ASSERT_EQ(read.gamepadCount, 1);
        EXPECT_EQ(read.gamepad[0].leftX, a.x);
        EXPECT_EQ(read.gamepad[0].leftY, a.y);
    }
}

TEST(RecordingFileTest, ARecordingWithoutItsEndMarkReadsToItsLastFrame) {
    // Both frames are whole and only the end mark is missing, unlike the damaged files that are
    // cut inside a frame.
    const std::vector<uint8_t> bytes =
        Encode(SomeHeader(), {Idle(4000000080u), Idle(4000000111u)}, false);
    RecordingReader reader;
    OpenRecordingBytes(reader, bytes.data(), bytes.size());
    RecordingHeader header{};
    std::string fault;
    ASSERT_TRUE(ReadRecordingHeader(reader, header, fault));
    FrameEvents events{};
    RecordingEnd end{};
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(events.clock[0], 4000000111u);
    // Bytes that run out exactly between two frames give Unended and no fault, so a caller can use
    // everything up to there. A cut inside a frame gives CutShort with a fault line.
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Unended);
    EXPECT_TRUE(fault.empty()) << fault;
}

// A sound recording of two frames and an end mark, then changed the way each case says.
struct BadFile {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. Each call builds its
    // bytes afresh, so a test may alter them.
    std::vector<uint8_t> (*make)();
    bool headerRefused; // refused at the header; otherwise at the first bad frame
    FrameRead result;   // for a file whose header reads
    // It is searched for inside the fault line, so the wording around it may change without
    // breaking the case.
    const char* fault;  // part of the one-line description
};

std::vector<uint8_t> Sound() {
    return Encode(SomeHeader(), {Idle(4000000080u), Idle(4000000111u)}, true);
}

// The offset of the first frame: magic, version, header length (one byte) and header body.
std::size_t FirstFrame(const std::vector<uint8_t>& bytes) {
    // Byte 10 is the header's length only while that is below 128. A longer header would need a
    // two-byte length, and this offset would be wrong.
    return 8 + 2 + 1 + bytes[10];
}

// A recording whose first frame's events are the given bytes.
std::vector<uint8_t> WithFrameBody(std::vector<uint8_t> body) {
    // The frame is put together by hand behind a sound header, because the frame encoder takes
    // FrameEvents and cannot write arbitrary event bytes.
    std::vector<uint8_t> bytes = Encode(SomeHeader(), {}, false);
    // The length is the true one, so whatever the reader refuses lies in the events and not in the
    // framing.
    AppendVarint(bytes, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A header written byte by byte, so that it can hold what the game's writer never would.
std::vector<uint8_t> HeaderWith(const std::string& gameVersion, uint16_t digestInterval) {
    std::vector<uint8_t> body;
    // The length byte gives the text's real size even above the limit, so a name of 33 characters
    // reaches the reader's own length check.
    body.push_back(static_cast<uint8_t>(gameVersion.size()));
    body.insert(body.end(), gameVersion.begin(), gameVersion.end());
    // The media digest, the seed and then the digest interval, low byte first, as a version 1 body
    // has them too.
    AppendLe64(body, 1);
    AppendLe32(body, 2);
    AppendLe16(body, digestInterval);
    // The designed gate and the normal opponent.
    body.push_back(0);
    // Kind 0 is accepted only with this period, as the case of the designed gate at another period
    // shows.
    AppendLe32(body, kGate30PeriodUs);
    // The body stops after the opponent with no start-up readings at all, which the reader
    // accepts.
    body.push_back(1);
    std::vector<uint8_t> bytes(kRecordingMagic, kRecordingMagic + sizeof kRecordingMagic);
    AppendLe16(bytes, kRecordingVersion);
    AppendVarint(bytes, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A recording whose first frame is length bytes long: an event of an unknown kind, then zeros.
std::vector<uint8_t> WithFrameOf(std::size_t length) {
    // Takes a length of at least 2. At 2048 bytes the reader gets as far as the unknown kind,
    // which shows that the length was accepted; at 2049 it stops at the length.
    std::vector<uint8_t> body(length, 0);
    body[0] = 30;
    body[1] = 0x9C;
    return WithFrameBody(body);
}

// Where the header is refused, the result column is not looked at and simply holds Malformed.
const BadFile kBadFiles[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }, true, FrameRead::Malformed, "is empty"},
    {"random bytes",
     [] { return std::vector<uint8_t>{0x4D, 0x5A, 0x90, 0x00, 0x03, 0xFF, 0x17, 0x2A, 0x00}; },
     true, FrameRead::Malformed, "is not a recording"},
    {"wrong magic",
     [] {
         std::vector<uint8_t> b = Sound();
         b[1] = 'X';
         return b;
     },
     true, FrameRead::Malformed, "is not a recording"},
    {"a text file", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}; }, true,
     FrameRead::Malformed, "is not a recording"},
    {"cut inside the magic",
     [] {
         std::vector<uint8_t> b = Sound();
         // The five bytes left are still a right beginning of the magic, so the file counts as cut
         // short. The text file above is as short but does not match, so it is no recording.
         b.resize(5);
         return b;
     },
     true, FrameRead::Malformed, "cut short inside its header"},
    {"cut inside the header",
     [] {
         std::vector<uint8_t> b = Sound();
         // Magic, version and length take 11 bytes, which leaves nine bytes of the header's body.
         b.resize(20);
         return b;
     },
     true, FrameRead::Malformed, "cut short inside its header"},
    {"newer version",
     [] {
         std::vector<uint8_t> b = Sound();
         // The version is two bytes, low byte first, at offset 8. The high byte is already 0, so
         // changing this one gives version 3.
         b[8] = 3;
         return b;
     },
     true, FrameRead::Malformed, "newer game (format version 3; this game reads up to 2)"},
    {"version 0",
     [] {
         std::vector<uint8_t> b = Sound();
         b[8] = 0;
         return b;
     },
     true, FrameRead::Malformed, "format version 0"},
    {"absurd header length",
     [] {
         std::vector<uint8_t> b(kRecordingMagic, kRecordingMagic + 8);
         AppendLe16(b, 1);
         // No body follows, yet the fault must name the length: it is judged by itself, before the
         // bytes it promises are looked for.
         AppendVarint(b, 4000000000u);
         return b;
     },
     true, FrameRead::Malformed, "header of 4000000000 bytes"},
    {"header length that never ends",
     [] {
         std::vector<uint8_t> b(kRecordingMagic, kRecordingMagic + 8);
         AppendLe16(b, 1);
         // The top bit of a varint byte says that another follows. Five bytes are the most a
         // 32-bit number takes, so a fifth that still has the bit set is refused.
         b.insert(b.end(), 5, 0x80);
         return b;
     },
     true, FrameRead::Malformed, "has a header whose length never ends"},
    {"header length above 32 bits",
     [] {
         std::vector<uint8_t> b(kRecordingMagic, kRecordingMagic + 8);
         AppendLe16(b, 1);
         // Four bytes give 28 bits and 0x1F gives five more, 33 in all. The largest fifth byte
         // that still fits in 32 bits is 0x0F.
         b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x1F});
         return b;
     },
     true, FrameRead::Malformed, "has a header whose length is above 2^32 - 1 bytes"},
    {"digest interval 0",
     [] {
         RecordingHeader header = SomeHeader();
         // The encoder writes the header as it is given, without checking it, so the bad value
         // reaches the reader. The next cases rely on this too.
         header.digestInterval = 0;
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "state digest every 0 frames"},
    {"frame rate of no kind",
     [] {
         RecordingHeader header = SomeHeader();
         // Display is kind 2, as the messages of the next two cases show, so this is the number
         // right after it.
         header.frameRate = static_cast<FrameRate>(3);
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "frame rate of kind 3 with a frame every 6944 us"},
    {"frame period of 0",
     [] {
         RecordingHeader header = SomeHeader();
         header.framePeriodUs = 0;
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "frame rate of kind 2 with a frame every 0 us"},
    {"frame period of more than a tenth of a second",
     [] {
         RecordingHeader header = SomeHeader();
         // One microsecond above the longest period allowed, 100000 us.
         header.framePeriodUs = 100001;
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "frame rate of kind 2 with a frame every 100001 us"},
    {"the designed gate at another period",
     [] {
         RecordingHeader header = SomeHeader();
         header.frameRate = FrameRate::Gate30;
         // The period alone is within bounds and the kind alone is valid. Only the pair is wrong,
         // since the designed gate has a single period.
         header.framePeriodUs = 16667;
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "frame rate of kind 0 with a frame every 16667 us"},
    {"opponent of no strength",
     [] {
         RecordingHeader header = SomeHeader();
         header.opponent = static_cast<OpponentStrength>(7);
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "opponent of strength 7"},
    {"a header cut before its frame rate",
     [] {
         // A version 2 header with the body of version 1, which ends at the digest interval.
         RecordingHeader header = SomeHeader();
         header.version = 1;
         // The start-up readings have to go: they would follow the digest interval, and the reader
         // would take their bytes for the frame rate.
         ClearFrameEvents(header.start);
         std::vector<uint8_t> b = Encode(header, {}, false);
         // Only the version number changes, so the reader looks for the version 2 fields in a body
         // that has already ended.
         b[8] = 2;
         return b;
     },
     true, FrameRead::Malformed, "damaged header (it ends before its frame rate and opponent)"},
    {"game version not text",
     [] {
         RecordingHeader header = SomeHeader();
         // The control character replaces the first dot, so the text keeps its length and only its
         // content is wrong.
         header.gameVersion[1] = '\x07';
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "not plain text"},
    {"game version of 33 characters", [] { return HeaderWith(std::string(33, 'v'), 16); }, true,
     FrameRead::Malformed, "game version is missing or longer than 32 bytes"},
    {"game version with a DEL", [] { return HeaderWith("1.0\x7F", 16); }, true,
     FrameRead::Malformed, "not plain text"},
    {"game version with a unit separator", [] { return HeaderWith("1.0\x1F", 16); }, true,
     FrameRead::Malformed, "not plain text"},
    {"digest interval 1025", [] { return HeaderWith("1.0.0", 1025); }, true, FrameRead::Malformed,
     "state digest every 1025 frames; a recording has one every 1 to 1024"},
    {"cut inside the header's two-byte length",
     [] {
         std::vector<uint8_t> b(kRecordingMagic, kRecordingMagic + 8);
         AppendLe16(b, 1);
         // The top bit promises a second length byte, but the file ends here. That is a cut, not a
         // length that never ends.
         b.push_back(0x88);
         return b;
     },
     true, FrameRead::Malformed, "cut short inside its header"},
    {"a key among start-up's readings",
     [] {
         RecordingHeader header = SomeHeader();
         // Start-up may hold clock readings, as SomeHeader shows, but a key there is refused with
         // the header, before any frame is read.
         header.start.keyCount = 1;
         header.start.keyCodes[0] = 32;
         header.start.keyValues[0] = 1;
         return Encode(header, {}, false);
     },
     true, FrameRead::Malformed, "key event stands among start-up's readings"},
    {"absurd frame length",
     [] {
         std::vector<uint8_t> b = Encode(SomeHeader(), {}, false);
         // Far above the limit of 2048 bytes, so it is refused as malformed and not reported as a
         // frame that was cut short.
         AppendVarint(b, 3000000000u);
         return b;
     },
     false, FrameRead::Malformed, "frame 1 a length of 3000000000 bytes"},
    {"frame length longer than 32 bits",
     [] {
         std::vector<uint8_t> b = Encode(SomeHeader(), {}, false);
         b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x1F});
         return b;
     },
     false, FrameRead::Malformed, "length of more than 32 bits"},
    {"a frame of 2049 bytes", [] { return WithFrameOf(kMaxFrameBytes + 1); }, false,
     FrameRead::Malformed, "frame 1 a length of 2049 bytes; a frame holds at most 2048"},
    {"a frame of 2048 bytes is read whole", [] { return WithFrameOf(kMaxFrameBytes); }, false,
     FrameRead::Malformed, "damaged frame 1: it holds an event of unknown kind 156"},
    {"a frame cut inside its two-byte length",
     [] {
         std::vector<uint8_t> b = Encode(SomeHeader(), {}, false);
         // The top bit promises more, so this may be the start of a sound length. The result is
         // CutShort rather than Malformed.
         b.push_back(0x90);
         return b;
     },
     false, FrameRead::CutShort, "cut short inside frame 1 (it holds 0 whole frames)"},
    {"frame length that never ends",
     [] {
         std::vector<uint8_t> b = Encode(SomeHeader(), {}, false);
         // The fifth byte still says that another follows, so the sixth cannot save the number.
         // Compare the case above, whose fifth byte ends it with too many bits.
         b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
         return b;
     },
     false, FrameRead::Malformed, "gives frame 1 a length that never ends"},
    {"unknown event",
     [] {
         // A frame body starts with the gate's reading, here 30, which has no kind byte before it.
         // After it each event starts with its kind, and 0x9C is 156. The hand-written bodies
         // below are built the same way.
         return WithFrameBody({30, 0x9C});
     },
     false, FrameRead::Malformed, "unknown kind 156"},
    {"key beyond the table",
     [] {
         // Kind 2 is a key: its code, then its value. The table's 255 entries are numbered 0 to
         // 254, so 255 is the first code beyond it.
         return WithFrameBody({30, 2, 255, 1});
     },
     false, FrameRead::Malformed, "names key 255, beyond the 255-entry key table"},
    {"a key changed twice",
     [] {
         // Down and up again within one frame is refused even though the values differ: a frame
         // holds at most one change for each key.
         return WithFrameBody({30, 2, 32, 1, 2, 32, 0});
     },
     false, FrameRead::Malformed, "changes key 32 twice"},
    {"two steers",
     [] {
         // Kind 3 is followed by the four bytes of a float. Both events are whole, so only the
         // repetition is wrong.
         return WithFrameBody({30, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0});
     },
     false, FrameRead::Malformed, "two steer events"},
    {"two state digests",
     [] {
         // Kind 8 is followed by the eight bytes of the state. The two digests are equal and still
         // refused.
         return WithFrameBody({30, 8, 1, 2, 3, 4, 5, 6, 7, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8});
     },
     false, FrameRead::Malformed, "two state digest events"},
    {"too many clock readings",
     [] {
         std::vector<uint8_t> body = {30}; // the gate's, then sixteen more
         for (int i = 0; i < kMaxClockReadings; ++i) {
             // Kind 1 is a further clock reading, here with a step of 1. With the gate's own
             // reading the sixteenth of these makes 17, one above the limit.
             body.insert(body.end(), {1, 1});
         }
         return WithFrameBody(body);
     },
     false, FrameRead::Malformed, "more than 16 clock readings"},
    {"too many joystick answers",
     [] {
         std::vector<uint8_t> body = {30};
         // Nine answers of three bytes each, one more than a frame may hold.
         for (int i = 0; i < kMaxJoystickAnswers + 1; ++i) {
             body.insert(body.end(), {6, 0, 0});
         }
         return WithFrameBody(body);
     },
     false, FrameRead::Malformed, "more than 8 joystick answers"},
    {"joystick field beyond the record",
     [] {
         // 0x80, 0x04 is the two-byte varint of 4 * 128 = 512.
         return WithFrameBody({30, 6, 0, 0x80, 0x04});
     },
     false, FrameRead::Malformed, "beyond the record"},
    {"a focus of 2",
     [] {
         return WithFrameBody({30, 7, 2});
     },
     false, FrameRead::Malformed, "neither 0 nor 1"},
    {"a game pad answer with unknown flags",
     [] {
         // 0x21 is 32 + 1. Bit 0, which says that a pad is there, is set, so only the 32 is at
         // fault.
         return WithFrameBody({30, 9, 0x21});
     },
     false, FrameRead::Malformed, "game pad answer has the flags 33"},
    {"a game pad answer without a pad",
     [] {
         // Flag 2 without bit 0 describes a pad that is not there, so it is refused although flag
         // 2 is a known one.
         return WithFrameBody({30, 9, 0x02});
     },
     false, FrameRead::Malformed, "game pad answer has the flags 2"},
    {"a game pad stick beyond 16 bits",
     [] {
         // The first 9 is the kind and the second the flags. The varint 0x80, 0x80, 4 is 4 * 16384
         // = 65536, one more than 16 bits hold.
         return WithFrameBody({30, 9, 9, 0x80, 0x80, 4});
     },
     false, FrameRead::Malformed, "stick position of 65536"},
    {"too many game pad answers",
     [] {
         std::vector<uint8_t> body = {30};
         for (int i = 0; i < kMaxGamepadAnswers + 1; ++i) {
             // A pad answer of this kind is a single byte with no flags after it, so nine bytes
             // are nine answers.
             body.push_back(10);
         }
         return WithFrameBody(body);
     },
     false, FrameRead::Malformed, "more than 8 game pad answers"},
    {"an event cut short inside its frame",
     [] {
         // The digest needs eight bytes and has three. The frame itself is all there, so this is
         // damage inside it and not a file cut short.
         return WithFrameBody({30, 8, 1, 2, 3});
     },
     false, FrameRead::Malformed, "state digest event is cut short"},
    {"a clock reading above 32 bits",
     [] {
         // The fifth byte ends the varint but brings seven more bits, 35 in all, where only four
         // of them would fit.
         return WithFrameBody({0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
     },
     false, FrameRead::Malformed,
     "clock reading event is cut short or holds a number above 2^32 - 1"},
    {"a frame cut inside its gate reading", [] { return WithFrameBody({0x80}); }, false,
     FrameRead::Malformed, "frame 1: its clock reading event is cut short"},
    {"end mark counting other frames",
     [] { return Encode(SomeHeader(), {Idle(4000000080u)}, false, 0); }, false,
     FrameRead::Malformed, ""}, // replaced below
    {"bytes after the end mark",
     [] {
         std::vector<uint8_t> b = Sound();
         b.push_back(0);
         return b;
     },
     false, FrameRead::Malformed, "goes on after its end mark"},
    {"cut inside a frame",
     [] {
         std::vector<uint8_t> b = Sound();
         // Leaves only the first frame's length byte, with none of the bytes that it counts.
         b.resize(FirstFrame(b) + 1);
         return b;
     },
     false, FrameRead::CutShort, "cut short inside frame 1 (it holds 0 whole frames)"},
    {"cut inside the end mark",
     [] {
         std::vector<uint8_t> b = Sound();
         // The end mark loses its last three bytes, while both frames before it are whole and are
         // counted in the message.
         b.resize(b.size() - 3);
         return b;
     },
     false, FrameRead::CutShort, "cut short inside its end mark (it holds 2 whole frames)"},
};

TEST(RecordingFileTest, EachDamagedFileIsRefusedWithOneLineSayingWhatIsWrong) {
    for (const BadFile& bad : kBadFiles) {
        std::vector<uint8_t> bytes = bad.make();
        std::string expected = bad.fault;
        // The name goes into a std::string so that == compares the text. Between two char pointers
        // it would compare addresses.
        if (std::string(bad.name) == "end mark counting other frames") {
            // The wrong end mark is added here, after the one frame that Encode wrote, because
            // Encode itself can only write the true count.
            EncodeRecordingEnd({5, 0}, bytes);
            expected = "end mark that counts 5 frames, but it holds 1";
        }
        RecordingReader reader;
        OpenRecordingBytes(reader, bytes.data(), bytes.size());
        RecordingHeader header{};
        std::string fault;
        const bool headerRead = ReadRecordingHeader(reader, header, fault);
        EXPECT_EQ(headerRead, !bad.headerRefused) << bad.name << ": " << fault;
        if (headerRead) {
            FrameEvents events{};
            RecordingEnd end{};
            FrameRead read = FrameRead::Frame;
            // The files hold two frames at most, so a fault comes by the third read. The limit of
            // ten ends the loop if a reader should go on answering Frame.
            for (int i = 0; i < 10 && read == FrameRead::Frame; ++i) {
                read = ReadRecordingFrame(reader, events, end, fault);
            }
            EXPECT_EQ(read, bad.result) << bad.name << ": " << fault;
        }
        EXPECT_NE(fault.find(expected), std::string::npos)
            << bad.name << ": '" << fault << "' does not say '" << expected << "'";
        EXPECT_EQ(fault.find('\n'), std::string::npos) << bad.name;
    }
}

TEST(RecordingFileTest, EveryByteOfTheMarkCounts) {
    for (std::size_t i = 0; i < sizeof kRecordingMagic; ++i) {
        std::vector<uint8_t> bytes = Sound();
        // Flipping the lowest bit changes the byte by just one. Checked at each position in turn,
        // this catches a comparison that skips part of the mark.
        bytes[i] ^= 0x01;
        RecordingReader reader;
        OpenRecordingBytes(reader, bytes.data(), bytes.size());
        RecordingHeader header{};
        std::string fault;
        EXPECT_FALSE(ReadRecordingHeader(reader, header, fault)) << "byte " << i;
        EXPECT_NE(fault.find("is not a recording"), std::string::npos) << i << ": " << fault;
    }
}

TEST(RecordingFileTest, HeadersAtTheEdgesOfTheirBoundsRead) {
    // The longest game version, of the first and last printable characters, and the digest
    // intervals at both ends of their range.
    const std::string longest = " 1.0.0-" + std::string(24, 'x') + "~";
    ASSERT_EQ(longest.size(), static_cast<std::size_t>(kMaxGameVersionLength));
    struct Case {
        std::string gameVersion;
        uint16_t interval;
    };
    for (const Case& c :
         {Case{longest, 16}, Case{"1.0.0", 1}, Case{"1.0.0", 1023}, Case{"1.0.0", 1024}}) {
        const std::vector<uint8_t> bytes = HeaderWith(c.gameVersion, c.interval);
        RecordingReader reader;
        OpenRecordingBytes(reader, bytes.data(), bytes.size());
        RecordingHeader header{};
        std::string fault;
        ASSERT_TRUE(ReadRecordingHeader(reader, header, fault))
            << "'" << c.gameVersion << "' every " << c.interval << ": " << fault;
        // The array is compared as a C string, so it must have room for all 32 characters and
        // their terminating zero.
        EXPECT_EQ(header.gameVersion, c.gameVersion);
        EXPECT_EQ(header.digestInterval, c.interval);
    }
}

// Gives each test an empty folder of its own and removes it afterwards. TearDown clears only the
// names it lists, so a test that makes another file has to add its name there, or the folder stays
// behind.
class RecordingOnDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/recording-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        for (const char* name : {"/a.skr", "/a.skr.part", "/fifo", "/dir"}) {
            const std::string path = folder_ + name;
            // Both calls run on every name: unlink removes files and FIFOs, rmdir removes an empty
            // folder. The call that does not fit fails, and so do both on a missing name, which
            // does no harm.
            unlink(path.c_str());
            rmdir(path.c_str());
        }
        rmdir(folder_.c_str());
    }
    // Has no slash at its end, so the names added to it start with one.
    std::string folder_;
};

TEST_F(RecordingOnDiskTest, EveryFrameWrittenIsInTheFileBeforeTheNextOneComes) {
    const std::string path = folder_ + "/a.skr";
    RecordingWriter writer;
    std::string fault;
    ASSERT_TRUE(OpenRecordingWriter(writer, path.c_str(), fault)) << fault;
    ASSERT_TRUE(WriteRecordingHeader(writer, SomeHeader()));
    ASSERT_TRUE(WriteRecordingFrame(writer, Busy(4000000080u)));
    ASSERT_TRUE(WriteRecordingFrame(writer, Idle(4000000111u)));
    // Read while the writer still holds the file open, as after a kill: both frames are there.
    RecordingReader reader;
    // The reader opens the path for itself and sees only what has reached the file. Frames still
    // held in a buffer of the writer would be missing here.
    ASSERT_TRUE(OpenRecordingFile(reader, path.c_str(), fault)) << fault;
    RecordingHeader header{};
    ASSERT_TRUE(ReadRecordingHeader(reader, header, fault)) << fault;
    FrameEvents events{};
    RecordingEnd end{};
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    // No end mark has been written yet, so the file reads like one whose game was killed between
    // frames.
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Unended);
    CloseRecordingReader(reader);
    // The writer goes on after the file was read. Only the state is passed in; the count of 2
    // checked below is the writer's own.
    ASSERT_TRUE(WriteRecordingEnd(writer, 5));
    CloseRecordingWriter(writer);
    ASSERT_TRUE(OpenRecordingFile(reader, path.c_str(), fault)) << fault;
    ASSERT_TRUE(ReadRecordingHeader(reader, header, fault));
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::End);
    EXPECT_EQ(end.frames, 2u);
    CloseRecordingReader(reader);
}

// A plain open of a FIFO waits for the other end, for a writer when reading and for a reader when
// writing. If that happened here, the test would hang instead of failing.
TEST_F(RecordingOnDiskTest, MissingFilesFifosAndFoldersAreRefusedWithoutWaiting) {
    const std::string fifo = folder_ + "/fifo";
    const std::string dir = folder_ + "/dir";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* fault;
    };
    for (const Case& c :
         {Case{folder_ + "/missing.skr", "cannot be opened: No such file"},
          Case{fifo, "is not a regular file"}, Case{dir, "is not a regular file"}}) {
        RecordingReader reader;
        std::string fault;
        EXPECT_FALSE(OpenRecordingFile(reader, c.path.c_str(), fault)) << c.path;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.path << ": " << fault;
    }
    RecordingWriter writer;
    std::string fault;
    EXPECT_FALSE(OpenRecordingWriter(writer, fifo.c_str(), fault)) << "a FIFO with no reader";
    EXPECT_FALSE(OpenRecordingWriter(writer, dir.c_str(), fault));
    EXPECT_NE(fault.find("cannot be written"), std::string::npos) << fault;
    // The writer does not make missing folders on the way to the file.
    EXPECT_FALSE(OpenRecordingWriter(writer, (folder_ + "/no/such/folder.skr").c_str(), fault));
}

std::string FileText(const std::string& path) {
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // Tells a file that cannot be opened from an empty one, which gives an empty string.
        return "(missing)";
    }
    char piece[256];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) {
        // Appended by length, so zero bytes in a recording do not end the text early.
        text.append(piece, got);
    }
    std::fclose(file);
    return text;
}

void PutText(const std::string& path, const char* text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves only this helper, not the test that called it, which then runs on.
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
}

TEST_F(RecordingOnDiskTest, AFileThePlayerHadStaysUntilANewRecordingHasItsHeader) {
    const std::string path = folder_ + "/a.skr";
    const std::string part = path + ".part";
    PutText(path, "the player's own match");
    RecordingWriter writer;
    std::string fault;
    // A match that never starts (no window) writes no header.
    ASSERT_TRUE(OpenRecordingWriter(writer, path.c_str(), fault)) << fault;
    // Opening leaves the path alone: until the header is written, the recording lives in the part
    // file.
    EXPECT_EQ(FileText(path), "the player's own match");
    // Closing before a header was written removes the part file, so a match that never began
    // leaves no trace.
    CloseRecordingWriter(writer);
    EXPECT_EQ(FileText(path), "the player's own match");
    EXPECT_NE(access(part.c_str(), F_OK), 0) << "the part file was left behind";
    // A stale part file of a game killed before its header is taken over.
    PutText(part, "left by a killed game");
    ASSERT_TRUE(OpenRecordingWriter(writer, path.c_str(), fault)) << fault;
    ASSERT_TRUE(WriteRecordingHeader(writer, SomeHeader()));
    // Once the header is written, the part file is gone and the recording stands at the path
    // itself, in place of the player's file.
    EXPECT_NE(access(part.c_str(), F_OK), 0);
    ASSERT_TRUE(WriteRecordingFrame(writer, Idle(4000000080u)));
    ASSERT_TRUE(WriteRecordingEnd(writer, 5));
    CloseRecordingWriter(writer);
    RecordingReader reader;
    ASSERT_TRUE(OpenRecordingFile(reader, path.c_str(), fault)) << fault;
    RecordingHeader header{};
    // The old text would be refused as no recording, so a header that reads shows that the file
    // was replaced.
    EXPECT_TRUE(ReadRecordingHeader(reader, header, fault)) << fault;
    CloseRecordingReader(reader);
}

TEST_F(RecordingOnDiskTest, ASecondGameRecordingToThePathIsRefusedUntilTheFirstHasClosed) {
    const std::string path = folder_ + "/a.skr";
    RecordingWriter first;
    RecordingWriter second;
    std::string fault;
    ASSERT_TRUE(OpenRecordingWriter(first, path.c_str(), fault)) << fault;
    // Before the first game's header (it records into the part file) and after it (at path).
    for (const bool headerWritten : {false, true}) {
        if (headerWritten) {
            ASSERT_TRUE(WriteRecordingHeader(first, SomeHeader()));
        }
        // Emptied because the message is compared whole below, and the first round has already
        // filled it.
        fault.clear();
        EXPECT_FALSE(OpenRecordingWriter(second, path.c_str(), fault)) << headerWritten;
        EXPECT_EQ(fault, "is being recorded by another game") << headerWritten;
        // Closing a writer that was refused must not disturb the first game's file. The second
        // round and the complete recording read back below depend on that.
        CloseRecordingWriter(second);
    }
    ASSERT_TRUE(WriteRecordingFrame(first, Idle(4000000080u)));
    ASSERT_TRUE(WriteRecordingEnd(first, 5));
    CloseRecordingWriter(first);
    RecordingReader reader;
    ASSERT_TRUE(OpenRecordingFile(reader, path.c_str(), fault)) << fault;
    RecordingHeader header{};
    ASSERT_TRUE(ReadRecordingHeader(reader, header, fault)) << fault;
    FrameEvents events{};
    RecordingEnd end{};
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::Frame);
    EXPECT_EQ(ReadRecordingFrame(reader, events, end, fault), FrameRead::End) << fault;
    CloseRecordingReader(reader);
    // The path is free once the first writer has closed. This writer closes without a header, so
    // it leaves the finished recording in place.
    EXPECT_TRUE(OpenRecordingWriter(second, path.c_str(), fault)) << fault;
    CloseRecordingWriter(second);
}

// A small file system of its own, mounted for the test, fills up as a disk does.
class RecordingOnFullDiskTest : public RecordingOnDiskTest {
  protected:
    void SetUp() override {
        // Goes first because it makes the folder that the file system is mounted on.
        RecordingOnDiskTest::SetUp();
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=8k") != 0) {
            // Mounting needs rights that an ordinary user lacks. The skip leaves SetUp at once and
            // the test body does not run, but TearDown still does, which is why mounted_ is set
            // only afterwards.
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            // Has to come before the base class removes the folder, as a mount point cannot be
            // removed. The recording disappears with its file system.
            umount(folder_.c_str());
        }
        RecordingOnDiskTest::TearDown();
    }
    bool mounted_ = false;
};

TEST_F(RecordingOnFullDiskTest, TheFileEndsAtItsLastWholeFrameAndSaysTheSystemsReason) {
    const std::string path = folder_ + "/a.skr";
    RecordingWriter writer;
    std::string fault;
    ASSERT_TRUE(OpenRecordingWriter(writer, path.c_str(), fault)) << fault;
    ASSERT_TRUE(WriteRecordingHeader(writer, SomeHeader()));
    // Busy frames are some 90 bytes, so the disk fills inside one sooner or later.
    uint32_t clock = 4000000080u;
    while (WriteRecordingFrame(writer, Busy(clock))) {
        clock += 31;
        // 8 KB hold fewer than a hundred such frames, so 1000 is far out of reach and only stops a
        // loop that would run for ever.
        ASSERT_LT(writer.frames, 1000u) << "the disk never filled";
    }
    EXPECT_NE(writer.fault.find("No space left on device"), std::string::npos) << writer.fault;
    // Counts whole frames only. The one that failed is not in it, as the comparison at the end of
    // the test shows.
    const uint32_t written = writer.frames;
    EXPECT_GT(written, 0u);
    // An idle frame is so small that it might still fit where the busy one did not. The writer
    // refuses it all the same: after a failure it writes no more frames.
    EXPECT_FALSE(WriteRecordingFrame(writer, Idle(clock))) << "a write after the failure";
    // Its result is left unchecked. What matters is that the attempt does not replace the first
    // failure's reason with another.
    WriteRecordingEnd(writer, 5);
    EXPECT_NE(writer.fault.find("No space left on device"), std::string::npos) << writer.fault;
    CloseRecordingWriter(writer);

    RecordingReader reader;
    ASSERT_TRUE(OpenRecordingFile(reader, path.c_str(), fault)) << fault;
    RecordingHeader header{};
    ASSERT_TRUE(ReadRecordingHeader(reader, header, fault)) << fault;
    FrameEvents events{};
    RecordingEnd end{};
    FrameRead read = FrameRead::Frame;
    uint32_t frames = 0;
    while ((read = ReadRecordingFrame(reader, events, end, fault)) == FrameRead::Frame) {
        ++frames;
    }
    CloseRecordingReader(reader);
    // Either result means that the file stops at a frame's edge. A piece of the failed frame left
    // in the file would read as CutShort.
    EXPECT_TRUE(read == FrameRead::End || read == FrameRead::Unended) << fault;
    EXPECT_EQ(frames, written);
}

} // namespace
