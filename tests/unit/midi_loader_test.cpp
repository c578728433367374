// The MIDI loader: the chunk walk, running status, the skipped events, the one tempo, SMPTE
// timing, the stable merge of tracks, the table limit, and bytes that run out early.
#include "audio/midi_event.h"
#include "audio/midi_loader.h"
#include "common/byte_io.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The loader fills whatever table it is handed; these tests hand it one of their own.
MusicTable g_music = {{}, 0, 10};

using Bytes = std::vector<uint8_t>;

// Joins the parts in order with nothing added between them, so a test can put a broken piece of a
// chunk at any point in a file.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Gives the four bytes of a MIDI length field, high byte first: 6 becomes 00 00 00 06.
Bytes BigEndian32(uint32_t value) {
    Bytes bytes;
    AppendBe32(bytes, value);
    return bytes;
}

// The declared length is written as given and not compared with the body, which lets a test
// declare 1000 over six bytes. The id must have at least four characters; its terminator is not
// copied.
Bytes Chunk(const char* id, const Bytes& body, uint32_t declaredLength) {
    return Cat({Bytes(id, id + 4), BigEndian32(declaredLength), body});
}

// Takes the two division bytes raw, so the SMPTE tests can set the first one themselves. Format
// and track count go into the low byte of their fields, so values above 255 would lose their upper
// bits.
Bytes Header(int format, int trackCount, uint8_t division0, uint8_t division1) {
    return Chunk("MThd",
                 {0, static_cast<uint8_t>(format), 0, static_cast<uint8_t>(trackCount), division0,
                  division1},
                 6);
}

// Ticks per quarter note.
Bytes Header(int format, int trackCount, int division) {
    // Splits the division high byte first and hands over to the overload with four arguments: 480
    // is 0x01E0, so it passes 0x01 and 0xE0.
    return Header(format, trackCount, static_cast<uint8_t>(division >> 8),
                  static_cast<uint8_t>(division));
}

// Declares the body's true length. A body that stops in the middle of an event therefore ends
// exactly where the next chunk begins.
Bytes Track(const Bytes& body) {
    return Chunk("MTrk", body, static_cast<uint32_t>(body.size()));
}

// Packs the status into the lowest byte and leaves the top byte 0: 0x90, 0x3C, 0x40 gives
// 0x00403C90.
uint32_t Message(uint8_t status, uint8_t data1, uint8_t data2) {
    return static_cast<uint32_t>(status) | static_cast<uint32_t>(data1) << 8 |
           static_cast<uint32_t>(data2) << 16;
}

using Event = std::pair<int32_t, uint32_t>; // tick, short message

// The table is one global shared by the tests, and parsing appends to it, so each test starts by
// setting the count back. Tests that parse several files and compare events reset the count again
// between them.
class MidiLoaderTest : public ::testing::Test {
  protected:
    // No test expects a step of 0. Starting from it means a step of 10 found afterwards was
    // written by the load and not left over from an earlier test.
    void SetUp() override {
        g_music.eventCount = 0;
        g_music.musicStep = 0;
    }
    void TearDown() override { g_music.eventCount = 0; }

    // Events land after those already counted in g_music. For an empty vector the data pointer may
    // be null, so only the size of 0 describes the input.
    static int Parse(const Bytes& file) { return ParseMidi(file.data(), file.size(), g_music); }
    // Copies just the counted entries into pairs, so one comparison checks the number of events,
    // their order and their contents.
    static std::vector<Event> Events() {
        std::vector<Event> events;
        events.reserve(static_cast<size_t>(g_music.eventCount));
        for (int32_t i = 0; i < g_music.eventCount; ++i) {
            events.emplace_back(g_music.eventTable[i].tick, g_music.eventTable[i].shortMessage);
        }
        return events;
    }
};

// The seeded entry at tick 1000 stands before events at 0 and 96, so any sort of the table would
// move it to the end and show up here.
TEST_F(MidiLoaderTest, FormatZeroAppendsItsTrackUnsorted) {
    // An entry already in the table stays first: one track asks for no sort.
    g_music.eventTable[0] = {1000, Message(0x80, 1, 2)};
    g_music.eventCount = 1;
    ASSERT_EQ(Parse(Cat({Header(0, 1, 96), Track({0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00,
                                                  0x00, 0xFF, 0x2F, 0x00})})),
              1);
    EXPECT_EQ(Events(), (std::vector<Event>{{1000, Message(0x80, 1, 2)},
                                            {0, Message(0x90, 0x3C, 0x40)},
                                            {96, Message(0x80, 0x3C, 0x00)}}));
    EXPECT_EQ(g_music.musicStep, 10) << "no Set Tempo: one tick per millisecond";
}

// The second track's deltas 0, 5 and 5 put its last event at tick 10, where the first and third
// tracks also have one. Those three must come out in the order of their tracks, which an unstable
// sort would not guarantee.
TEST_F(MidiLoaderTest, FormatOneMergesTracksByTickKeepingTrackOrderForEqualTicks) {
    ASSERT_EQ(Parse(Cat({Header(1, 3, 480), Track({0x00, 0xC0, 0x01, 0x0A, 0x90, 0x3C, 0x40}),
                         Track({0x00, 0xC1, 0x02, 0x05, 0x91, 0x40, 0x40, 0x05, 0x81, 0x40, 0x00}),
                         Track({0x0A, 0xB2, 0x07, 0x64})})),
              1);
    // Every track's time starts again at 0.
    EXPECT_EQ(Events(), (std::vector<Event>{{0, Message(0xC0, 0x01, 0)},
                                            {0, Message(0xC1, 0x02, 0)},
                                            {5, Message(0x91, 0x40, 0x40)},
                                            {10, Message(0x90, 0x3C, 0x40)},
                                            {10, Message(0x81, 0x40, 0x00)},
                                            {10, Message(0xB2, 0x07, 0x64)}}));
}

// The second chunk's delta of 10 is added to the 10 already reached and gives 20. In format 1 the
// clock would restart and both events would be at tick 10.
TEST_F(MidiLoaderTest, FormatZeroRunsItsTimeOnAcrossTrackChunks) {
    ASSERT_EQ(Parse(Cat({Header(0, 2, 96), Track({0x0A, 0x90, 0x3C, 0x40}),
                         Track({0x0A, 0x80, 0x3C, 0x00})})),
              1);
    EXPECT_EQ(Events(), (std::vector<Event>{{10, Message(0x90, 0x3C, 0x40)},
                                            {20, Message(0x80, 0x3C, 0x00)}}));
}

// Each file puts a good track before the bad header. Its event must survive although the parse
// returns 0, so a failed load can still leave new entries in the table.
TEST_F(MidiLoaderTest, RejectedHeadersReturnZeroAndKeepEarlierTracks) {
    const Bytes earlierTrack = Track({0x00, 0x90, 0x3C, 0x40});
    const Bytes laterTrack = Track({0x00, 0x91, 0x3C, 0x40});
    // The later track uses status 0x91 and the earlier one 0x90, so an event read after the
    // rejected header would be easy to tell apart.
    const struct {
        const char* what;
        Bytes headerAndRest;
    } cases[] = {
        {"format 2", Cat({Header(2, 1, 96), laterTrack})},
        {"format 255", Cat({Header(255, 1, 96), laterTrack})},
        {"length 5", Cat({Chunk("MThd", {0, 0, 0, 1, 0, 96}, 5), laterTrack})},
        {"length 0", Cat({Chunk("MThd", {}, 0), laterTrack})},
        {"cut off after the format", Cat({Bytes{'M', 'T', 'h', 'd'}, BigEndian32(6), {0, 0}})},
        {"cut off in the division",
         Cat({Bytes{'M', 'T', 'h', 'd'}, BigEndian32(6), {0, 0, 0, 1, 0}})},
        {"cut off in the length", {'M', 'T', 'h', 'd', 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_music.eventCount = 0;
        EXPECT_EQ(Parse(Cat({earlierTrack, c.headerAndRest})), 0);
        EXPECT_EQ(Events(), (std::vector<Event>{{0, Message(0x90, 0x3C, 0x40)}}));
    }
    // Only the low byte of the format counts, and the top byte of a length is ignored.
    g_music.eventCount = 0;
    // The format bytes 02 01 count as format 1, and the length 0xFF000006 counts as 6 once its top
    // byte is dropped.
    EXPECT_EQ(Parse(Cat({Chunk("MThd", {0x02, 0x01, 0, 1, 0, 96}, 0xFF000006),
                         Track({0x00, 0x90, 0x3C, 0x40})})),
              1);
    EXPECT_EQ(g_music.eventCount, 1);
}

// An 'h' as third byte marks a header and an 'r' a track, so "abhd" and "__r_" are both accepted.
// The walk steps over "JUNK", then over the four bytes of its length, and then meets "xxrx", which
// it reads as a track of four bytes.
TEST_F(MidiLoaderTest, ChunksAreKnownByTheThirdByteOfTheirIdAndOthersSteppedFourBytesAtATime) {
    // "JUNK" is not skipped by its length: its fifth to eighth bytes read "..r." and start a
    // track of their own.
    const Bytes junk = Cat({Bytes{'J', 'U', 'N', 'K'}, BigEndian32(40), Bytes{'x', 'x', 'r', 'x'},
                            BigEndian32(4), Bytes{0x00, 0x92, 0x30, 0x20}});
    ASSERT_EQ(Parse(Cat({Chunk("abhd", {0, 1, 0, 2, 0, 96}, 6), junk,
                         Chunk("__r_", {0x00, 0x93, 0x31, 0x21}, 4)})),
              1);
    EXPECT_EQ(Events(),
              (std::vector<Event>{{0, Message(0x92, 0x30, 0x20)}, {0, Message(0x93, 0x31, 0x21)}}));
}

// Two cases traced. Without a running status, 0x3C is read again as a delta of 60, then 0x00 as a
// delta of 0, and the note lands at tick 60. In the last case 81 00 is 128 and 82 80 00 is 2 x
// 16384 = 32768, so the second event lands at 32896.
TEST_F(MidiLoaderTest, StatusBytesAndWhatIsStored) {
    const struct {
        const char* what;
        Bytes track;
        // Ticks here are absolute, counted from the track's start, while the track bytes hold
        // deltas.
        std::vector<Event> expected;
    } cases[] = {
        {"running status, velocity 0 kept",
         {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3C, 0x00},
         {{0, Message(0x90, 0x3C, 0x40)}, {0, Message(0x90, 0x3C, 0x00)}}},
        {"program change and channel pressure store data 2 as 0",
         {0x00, 0xC5, 0x07, 0x00, 0xD5, 0x33, 0x00, 0x33},
         {{0, Message(0xC5, 0x07, 0)}, {0, Message(0xD5, 0x33, 0)}, {0, Message(0xD5, 0x33, 0)}}},
        {"pitch bend and key pressure take two bytes",
         {0x00, 0xE3, 0x00, 0x40, 0x01, 0xA3, 0x3C, 0x10},
         {{0, Message(0xE3, 0x00, 0x40)}, {1, Message(0xA3, 0x3C, 0x10)}}},
        {"data bytes are taken whatever their top bit",
         {0x00, 0x90, 0xBC, 0xC0},
         {{0, Message(0x90, 0xBC, 0xC0)}}},
        {"no running status yet: the byte is read again as a delta time",
         {0x00, 0x3C, 0x00, 0x90, 0x3C, 0x40},
         {{60, Message(0x90, 0x3C, 0x40)}}},
        {"system exclusive F0 of length 5 is skipped",
         {0x00, 0xF0, 0x05, 0x90, 0x3C, 0x40, 0x11, 0xF7, 0x00, 0x90, 0x3D, 0x40},
         {{0, Message(0x90, 0x3D, 0x40)}}},
        {"F7 and F1 carry a length too",
         {0x00, 0xF7, 0x01, 0x90, 0x00, 0xF1, 0x00, 0x00, 0x90, 0x3E, 0x40},
         {{0, Message(0x90, 0x3E, 0x40)}}},
        {"a skipped event becomes the running status",
         {0x00, 0xF0, 0x01, 0x7F, 0x00, 0x02, 0x90, 0x3C, 0x00, 0xC0, 0x05},
         {{0, Message(0xC0, 0x05, 0)}}},
        {"meta running status reads the byte as the meta type",
         {0x00, 0xFF, 0x01, 0x01, 0x41, 0x00, 0x01, 0x02, 0x42, 0x43, 0x00, 0x90, 0x3C, 0x40},
         {{0, Message(0x90, 0x3C, 0x40)}}},
        {"a two-byte meta length reaches past the notes",
         {0x00, 0xFF, 0x01, 0x81, 0x00, 0x90, 0x3C, 0x40, 0x90, 0x3C, 0x40},
         {}},
        {"time signature and SMPTE offset skip their standard lengths, not their length byte",
         {0x00, 0xFF, 0x58, 0x09, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x54,
          0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x90, 0x3C, 0x40},
         {{0, Message(0x90, 0x3C, 0x40)}}},
        {"end of track ends the track",
         {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00, 0x00, 0x80, 0x3C, 0x00},
         {{0, Message(0x90, 0x3C, 0x40)}}},
        {"deltas add up, multi-byte ones most significant group first",
         {0x81, 0x00, 0x90, 0x3C, 0x40, 0x82, 0x80, 0x00, 0x80, 0x3C, 0x00},
         {{128, Message(0x90, 0x3C, 0x40)}, {128 + 32768, Message(0x80, 0x3C, 0x00)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_music.eventCount = 0;
        // Every case must return 1, even the one that stores nothing: odd contents in a track are
        // no reason to refuse the file.
        ASSERT_EQ(Parse(Cat({Header(0, 1, 96), Track(c.track)})), 1);
        EXPECT_EQ(Events(), c.expected);
    }
}

// The step is ten times the ticks per millisecond, truncated, and at least 1. At 500000
// microseconds per quarter note, division 480 gives 480 x 10 / 500 = 9.6, so 9, and division 96
// gives 1.92, so 1. A tempo counts only before tick 120 of its track: 0x77 is 119 and passes, 0x78
// is 120 and does not.
TEST_F(MidiLoaderTest, AnEarlySetTempoFixesTheStep) {
    const struct {
        const char* what;
        int division;
        Bytes track;
        int32_t step;
    } cases[] = {
        {"500000 at tick 0, division 96", 96, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, 1},
        {"500000 at tick 119", 96, {0x77, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, 1},
        {"500000 at tick 120 is too late", 96, {0x78, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, 10},
        {"500000, division 480: 9.6 truncated", 480, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, 9},
        {"480000, division 480", 480, {0x00, 0xFF, 0x51, 0x03, 0x07, 0x53, 0x00}, 10},
        {"the length byte is not read", 480, {0x00, 0xFF, 0x51, 0x00, 0x07, 0x53, 0x00}, 10},
        {"tempo 0 is ignored", 480, {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}, 10},
        {"tempo 999: under a millisecond per beat",
         2,
         {0x00, 0xFF, 0x51, 0x03, 0x00, 0x03, 0xE7},
         20},
        {"the last early one wins",
         480,
         {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x10, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},
         19},
        {"division 0 is no division", 0, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, 10},
        {"a step that truncates to 0 is raised to 1",
         48,
         {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The step is not reset between cases. The tempo at tick 120 must give 10 right after a
        // case that left 1, so each parse has to begin from the default again.
        ASSERT_EQ(Parse(Cat({Header(1, 1, c.division), Track(c.track)})), 1);
        EXPECT_EQ(g_music.musicStep, c.step);
    }
    // The tempo rule needs the division first; and 120 ticks count from the track's start.
    EXPECT_EQ(Parse(Cat({Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}), Header(0, 1, 96)})), 1);
    // The tempo was met before any header gave a division, so the default step stays.
    EXPECT_EQ(g_music.musicStep, 10);
    // The first track runs to tick 127, past the limit. The tempo in the second still counts
    // because its own clock starts at 0.
    EXPECT_EQ(Parse(Cat({Header(1, 2, 96), Track({0x7F, 0x90, 0x3C, 0x40}),
                         Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})})),
              1);
    EXPECT_EQ(g_music.musicStep, 1);
}

// With SMPTE timing the step is frames per second x ticks per frame / 100, truncated and at least
// 1: 30 x 80 gives 24, and 128 x 255 = 32640 gives 326.
TEST_F(MidiLoaderTest, SmpteTimingGivesTheStepAndIgnoresSetTempo) {
    // This tempo sits at tick 0, early enough to count if the division were in ticks per quarter
    // note.
    const Bytes tempo = Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    const struct {
        int framesPerSecond;
        int ticksPerFrame;
        int32_t step;
    } cases[] = {
        {25, 40, 10},                // 1000 ticks per second: the same as no SMPTE at all
        {30, 80, 24},    {24, 4, 1}, // 0.96 truncated, then raised
        {25, 0, 1},                  // no ticks at all: still raised
        {128, 255, 326},
    };
    for (const auto& c : cases) {
        // Joins both inputs into one number for the failure message: 25 frames and 40 ticks show
        // as 25040.
        SCOPED_TRACE(c.framesPerSecond * 1000 + c.ticksPerFrame);
        // The frame rate is stored as a negative byte, whose set top bit marks SMPTE timing: 25
        // becomes 0xE7 and 128 becomes 0x80.
        const auto division0 = static_cast<uint8_t>(-c.framesPerSecond);
        ASSERT_EQ(
            Parse(Cat({Header(1, 1, division0, static_cast<uint8_t>(c.ticksPerFrame)), tempo})), 1);
        EXPECT_EQ(g_music.musicStep, c.step);
    }
}

TEST_F(MidiLoaderTest, ReadsStayInsideTheTrackBody) {
    // Each bad track comes first; had its parse run past its body it would have read the next
    // track's chunk id as data and stored an event.
    const struct {
        const char* what;
        // Wrapped by Track, so the declared length matches the shortened body and the limit under
        // test is the end of the chunk, not the end of the file.
        Bytes firstTrack;
        std::vector<Event> expected;
    } cases[] = {
        {"a note cut off after its first data byte", Track({0x00, 0x90, 0x3C}), {}},
        {"a delta whose last byte never comes",
         Track({0x00, 0x90, 0x3C, 0x40, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88}),
         {{0, Message(0x90, 0x3C, 0x40)}}},
        {"a status with nothing after it", Track({0x00, 0x90}), {}},
        {"a system exclusive longer than the body",
         Track({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x01}),
         {}},
        {"a meta length longer than the body", Track({0x00, 0xFF, 0x01, 0x40, 0x01}), {}},
        {"a meta type that never comes", Track({0x00, 0xFF}), {}},
        {"a tempo cut off", Track({0x00, 0xFF, 0x51, 0x03, 0x07}), {}},
        {"a time signature cut off", Track({0x00, 0xFF, 0x58, 0x04, 0x04}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_music.eventCount = 0;
        // The good track's note is on channel status 0x91 at tick 5, so it sorts after the events
        // at tick 0 that a bad track may leave. Finding it also proves the walk resumed at the
        // right byte.
        ASSERT_EQ(Parse(Cat({Header(1, 2, 96), c.firstTrack, Track({0x05, 0x91, 0x3C, 0x40})})), 1);
        std::vector<Event> expected = c.expected;
        expected.emplace_back(5, Message(0x91, 0x3C, 0x40));
        EXPECT_EQ(Events(), expected);
        // A tempo with one of its three bytes present must leave the default step alone.
        EXPECT_EQ(g_music.musicStep, 10);
    }
}

TEST_F(MidiLoaderTest, ATrackLongerThanTheFileIsReadAsFarAsItGoes) {
    // The body holds one whole note, then a delta and a key under running status with no velocity.
    // The first is stored and the second dropped.
    Bytes file = Cat({Header(0, 1, 96), Chunk("MTrk", {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3C}, 1000)});
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(Events(), (std::vector<Event>{{0, Message(0x90, 0x3C, 0x40)}}));
    // Nothing at all past a chunk id: the walk just ends.
    g_music.eventCount = 0;
    // A track cut off within its length field still returns 1, unlike a header cut off at the same
    // place, which returns 0.
    EXPECT_EQ(Parse(Cat({Header(0, 1, 96), Bytes{'M', 'T', 'r', 'k', 0, 0}})), 1);
    EXPECT_EQ(Parse({}), 1);
    EXPECT_EQ(g_music.eventCount, 0);
}

TEST_F(MidiLoaderTest, EventsPastTheTableAreParsedAndDropped) {
    constexpr int kNotes = kEventTableSize + 1000;
    // Only the first note carries a status byte. The others use running status and take three
    // bytes each: delta, key, velocity.
    Bytes body = {0x00, 0x90, 0x00, 0x40};
    for (int i = 1; i < kNotes; ++i) {
        // The remainder keeps the key below 0x80; a larger value would be read as a new status
        // byte.
        body.insert(body.end(), {0x00, static_cast<uint8_t>(i % 128), 0x40});
    }
    // A tempo after the dropped notes still counts: parsing went on.
    body.insert(body.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    // All deltas are 0, so the tempo at the end is still at tick 0 and within the 120-tick limit.
    ASSERT_EQ(Parse(Cat({Header(0, 1, 96), Track(body)})), 1);
    EXPECT_EQ(g_music.eventCount, kEventTableSize);
    const int last = kEventTableSize - 1;
    // The last slot must hold the note with that same index, which shows that the surplus was
    // dropped and did not overwrite earlier entries.
    EXPECT_EQ(g_music.eventTable[last].shortMessage, Message(0x90, last % 128, 0x40));
    EXPECT_EQ(g_music.musicStep, 1);
}

TEST(SortMidiEventsTest, SortsByTickAndKeepsTheOrderOfEqualTicks) {
    // The second number of each pair is its place in the input, so the result shows whether
    // entries with equal ticks kept their order.
    const std::vector<Event> before = {{30, 1}, {10, 2}, {30, 3}, {0, 4}, {10, 5}, {-5, 6}};
    g_music.eventCount = static_cast<int32_t>(before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        g_music.eventTable[i] = {before[i].first, before[i].second};
    }
    // Its tick is the lowest of all, so a sort reaching one entry too far would bring it to the
    // front.
    g_music.eventTable[before.size()] = {-100, 99}; // past eventCount: left alone
    SortMidiEvents(g_music);
    const std::vector<Event> expected = {{-5, 6}, {0, 4}, {10, 2}, {10, 5}, {30, 1}, {30, 3}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_music.eventTable[i].tick, expected[i].first) << i;
        EXPECT_EQ(g_music.eventTable[i].shortMessage, expected[i].second) << i;
    }
    EXPECT_EQ(g_music.eventTable[before.size()].tick, -100);
    // This test has no fixture to clean up after it, so it empties the shared table itself.
    g_music.eventCount = 0;
}

// LoadMusic on a media folder of the test's own.
class LoadMusicTest : public MidiLoaderTest {
  protected:
    // The base set-up resets the shared table first. The path backend is replaced last, once the
    // folder and the path it reports exist as strings.
    void SetUp() override {
        MidiLoaderTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char dirTemplate[] = "/tmp/skimflare_midi_XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        folder_ = dirTemplate;
        ASSERT_EQ(mkdir((folder_ + "/media").c_str(), 0700), 0);
        // No file is created under this name. The path only tells the loader which folder holds
        // "media".
        exePath_ = folder_ + "/skimflare";
        previous_ = SetExecutablePathBackend(&kFakeExecutablePathBackend);
    }
    // Puts the former backend back, then deletes from the inside out, because rmdir removes only
    // empty folders. Where a test wrote no tune, the remove fails and its result is ignored.
    void TearDown() override {
        SetExecutablePathBackend(previous_);
        std::remove((folder_ + "/media/cars.mid").c_str());
        rmdir((folder_ + "/media").c_str());
        rmdir(folder_.c_str());
        MidiLoaderTest::TearDown();
    }
    // Mode "wb" empties an existing file, so a second call replaces the tune. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void WriteTune(const Bytes& bytes) {
        std::FILE* file = std::fopen((folder_ + "/media/cars.mid").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }
    // Static, because the backend holds a plain function with no object to go with it; the path it
    // reports must be static for the same reason.
    static bool FakeExecutablePath(char* out, std::size_t size) {
        std::snprintf(out, size, "%s", exePath_.c_str());
        return true;
    }
    static constexpr ExecutablePathBackend kFakeExecutablePathBackend{FakeExecutablePath};
    static std::string exePath_;
    std::string folder_;
    const ExecutablePathBackend* previous_ = nullptr;
};
std::string LoadMusicTest::exePath_;

// The seeded entry must still be there, so a missing file does not clear the table. The step goes
// from the 0 of the set-up to the default 10.
TEST_F(LoadMusicTest, AMissingFileLoadsNothingButSucceeds) {
    g_music.eventTable[0] = {7, Message(0x90, 1, 1)};
    g_music.eventCount = 1;
    EXPECT_EQ(LoadMusic(g_music), 1);
    EXPECT_EQ(g_music.eventCount, 1);
    EXPECT_EQ(g_music.musicStep, 10);
}

TEST_F(LoadMusicTest, ReadsTheFileFromTheMediaFolder) {
    WriteTune(Cat({Header(0, 1, 96),
                   Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x05, 0x90, 0x3C, 0x40})}));
    EXPECT_EQ(LoadMusic(g_music), 1);
    EXPECT_EQ(Events(), (std::vector<Event>{{5, Message(0x90, 0x3C, 0x40)}}));
    EXPECT_EQ(g_music.musicStep, 1);

    // A rejected header in the file makes the load itself return 0, while the empty file below
    // counts as success.
    WriteTune(Header(2, 1, 96));
    EXPECT_EQ(LoadMusic(g_music), 0);
    WriteTune({});
    EXPECT_EQ(LoadMusic(g_music), 1);
}

TEST_F(LoadMusicTest, ATuneOfExactlyTheCapPlaysAndOneByteMoreIsLeftOut) {
    // A real tune, then zeros to the size (they take no disk).
    const Bytes tune = Cat({Header(0, 1, 96), Track({0x05, 0x90, 0x3C, 0x40})});
    const std::string path = folder_ + "/media/cars.mid";
    // 16 x 1048576 = 16777216 bytes; a file of exactly this size is still accepted.
    constexpr std::size_t kSixteenMiB = std::size_t{16} << 20;
    for (const std::size_t size : {kSixteenMiB, kSixteenMiB + 1}) {
        SCOPED_TRACE(size);
        // Written anew for each size, since the previous turn left the file stretched to 16 MiB.
        WriteTune(tune);
        // truncate fills the added length with zeros. Their third byte is neither 'h' nor 'r', so
        // the walk steps through them and finds no further chunk.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
        g_music.eventCount = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadMusic(g_music), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        if (size == kSixteenMiB) {
            EXPECT_EQ(Events(), (std::vector<Event>{{5, Message(0x90, 0x3C, 0x40)}}));
            EXPECT_EQ(said, "");
        } else {
            // The oversized file starts with the same valid tune, so a count of 0 shows that it
            // was left out whole and not read up to the cap.
            EXPECT_EQ(g_music.eventCount, 0);
            EXPECT_NE(said.find("cars.mid: file too large (over 16 MB); playing without music"),
                      std::string::npos)
                << said;
        }
    }
}

// The game's own tune, as the build copies it beside the test binary.
TEST(GameTuneTest, CarsMidLoadsWithStepTenAllItsEventsInTickOrder) {
    // The loader appends, so events left by another test would spoil the exact count below.
    g_music.eventCount = 0;
    ASSERT_EQ(LoadMusic(g_music), 1);
    EXPECT_EQ(g_music.musicStep, 10) << "division 480, tempo 480000";
    EXPECT_EQ(g_music.eventCount, 2814);
    for (int32_t i = 1; i < g_music.eventCount; ++i) {
        // Equal ticks are allowed, since several events may fall on the same tick.
        ASSERT_LE(g_music.eventTable[i - 1].tick, g_music.eventTable[i].tick) << i;
    }
    g_music.eventCount = 0;
}

} // namespace
