// What a recording takes from the match and gives back: the player's input that changed between
// frames, the clock readings and joystick answers in the order the match asked for them, the
// digest of the match state, and the digest of the media folder.
#include "game/game.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/gamepad.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"
#include "render/texture_file.h"
#include "replay/digest.h"
#include "replay/frame_inputs.h"
#include "replay/media_digest.h"
#include "replay/playback_sources.h"
#include "replay/recording_sources.h"
#include "replay/state_digest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies the float's bytes into an integer, so that a comparison sees the bit pattern. The ==
// operator calls 0.0f and -0.0f equal, while here they give 0x00000000 and 0x80000000.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(FrameInputsTest, TheChangesCapturedBetweenFramesRebuildTheInputBitForBit) {
    Game& game = g_game;
    // The game record is one global shared by the tests of this program, so the focus is set to a
    // known value before the first table is taken.
    game.focusFrozen = false;
    PlayerInput input{0.0f, 0.25f, false, false};
    InputTable before{};
    TakeInputTable(input, game, before);

    input.kick = true;
    input.pause = true;
    input.steer = -0.0f;     // equal to 0, but not the same bits
    game.focusFrozen = true; // another window took the keyboard
    InputTable now{};
    // Two tables taken from the same input and game, one before and one after the edits above, are
    // all that the capture compares. Throttle stays at 0.25 in both and so must leave no trace in
    // the events.
    TakeInputTable(input, game, now);
    FrameEvents events{};
    ClearFrameEvents(events);
    CaptureInputChanges(before, now, events);
    // This one is an ASSERT because the entries read next mean something only if both keys were
    // captured.
    ASSERT_EQ(events.keyCount, 2);
    EXPECT_EQ(events.keyCodes[0], kKickKeyCode);
    EXPECT_EQ(events.keyCodes[1], kPauseKeyCode);
    EXPECT_EQ(events.keyValues[0], 1);
    EXPECT_TRUE(events.hasSteer);
    EXPECT_TRUE(events.hasFocus);
    // The event holds the opposite sense of the game's field: focusFrozen going to true is
    // recorded as focused being false.
    EXPECT_FALSE(events.focused);
    EXPECT_FALSE(events.hasThrottle) << "an unchanged field is not recorded";

    // Played back: the input as the frame before left it, then the recorded changes.
    PlayerInput replayed = before.input;
    // The game goes back to its earlier focus first. Left at true, the check after the replay
    // would pass even if the recorded focus change were not applied.
    game.focusFrozen = before.focusFrozen;
    UnreadKeys unread{};
    ApplyInputChanges(events, replayed, game, unread);
    EXPECT_TRUE(game.focusFrozen);
    EXPECT_TRUE(replayed.kick);
    EXPECT_TRUE(replayed.pause);
    // Steer went from 0.0f to -0.0f. A plain float comparison would accept a replay that dropped
    // that change, so the bits are compared.
    EXPECT_EQ(Bits(replayed.steer), Bits(input.steer));
    EXPECT_EQ(Bits(replayed.throttle), Bits(input.throttle));
    EXPECT_EQ(0, std::memcmp(unread.entries, kNoUnreadKeys.entries, sizeof unread.entries))
        << "the kick and the pause are the input's, not unread keys";
    // Leaves the shared game unfrozen for the tests that run after this one.
    game.focusFrozen = false;
}

// Recordings made while the match still read a whole key table change other entries too (Q
// before quitting); a playback keeps them for the digest and hands the match nothing of them.
TEST(FrameInputsTest, OtherKeysOfAnOlderRecordingGoIntoTheUnreadKeysAlone) {
    Game& game = g_game;
    FrameEvents events{};
    ClearFrameEvents(events);
    events.keyCount = 2;
    // Neither code is the kick's or the pause's, so both changes have to end up in the unread
    // table, at the index given by the code.
    events.keyCodes[0] = 0x51;
    events.keyValues[0] = 1;
    events.keyCodes[1] = 254;
    // A value other than 0 or 1 shows that the entry is carried over as it was recorded and not
    // reduced to pressed or released.
    events.keyValues[1] = 7;
    PlayerInput input{0.5f, 0.25f, false, false};
    UnreadKeys unread{};
    ApplyInputChanges(events, input, game, unread);
    EXPECT_EQ(unread.entries[0x51], 1);
    EXPECT_EQ(unread.entries[254], 7);
    EXPECT_FALSE(input.kick);
    EXPECT_FALSE(input.pause);
    // The cleared events carry no steer change, so the input keeps the 0.5 it came in with.
    EXPECT_EQ(input.steer, 0.5f);
}

// The media digest goes through the bytes several at a time; every length and every split of
// the same bytes must give what FNV-1a gives one byte at a time, the published values among
// them, or the recordings made with the shipped media would no longer play.
TEST(DigestTest, AnyLengthAndAnySplitGiveTheByteByByteValue) {
    Digest a;
    DigestBytes(a, "a", 1);
    // One round of the hash: the starting value is XORed with the byte of "a" and then multiplied
    // by the FNV prime. A wrong starting value, prime or order of the two steps would show here
    // already.
    EXPECT_EQ(a.value, 0xaf63dc4c8601ec8cull);
    Digest foobar;
    DigestBytes(foobar, "foobar", 6);
    EXPECT_EQ(foobar.value, 0x85944171f73967e8ull);
    uint8_t bytes[40];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        // 151 is odd, so the 40 values are all different modulo 256: 7, 158, then 309 - 256 = 53,
        // and so on. Bytes taken twice or in the wrong order therefore change the result.
        bytes[i] = static_cast<uint8_t>(i * 151 + 7);
    }
    // Both ends are included: length 0 must leave the digest at its starting value, and length 40
    // uses the whole array.
    for (std::size_t length = 0; length <= sizeof bytes; ++length) {
        uint64_t expected = Digest{}.value;
        for (std::size_t i = 0; i < length; ++i) {
            // The reference value, one byte per step: XOR first, then multiply, which is the order
            // that makes it FNV-1a. The unsigned 64-bit product wraps modulo 2^64, as the hash
            // requires.
            expected = (expected ^ bytes[i]) * 1099511628211ull;
        }
        // Splits at 0 and at the full length make one of the two calls empty, which must change
        // nothing. Splits in between make the second call start at odd offsets and from a digest
        // already under way, so nothing may depend on alignment or on being called once.
        for (std::size_t split = 0; split <= length; ++split) {
            Digest digest;
            DigestBytes(digest, bytes, split);
            DigestBytes(digest, bytes + split, length - split);
            EXPECT_EQ(digest.value, expected) << "length " << length << " split " << split;
        }
    }
}

// Bundles what the digest reads, so that every row of the table below can have the same function
// type whichever part it changes. The members are references: a change lands in the caller's
// objects.
struct DigestedState {
    Game& game;
    PlayerInput& input;
    UnreadKeys& unread;
};

TEST(StateDigestTest, EveryPartOfTheMatchCountsAndTheMachinesOwnNamesDoNot) {
    Game& game = g_game;
    game.eye.x = 0.0f; // whatever an earlier test left: the sign of zero below needs a zero
    PlayerInput input{0.25f, -0.5f, false, false};
    UnreadKeys unread{};
    const uint64_t base = MatchStateDigest(game, input, unread);
    // Taking the digest again over the same state must give the same value, otherwise the
    // comparisons with the base below would prove nothing.
    EXPECT_EQ(MatchStateDigest(game, input, unread), base);
    // The lambdas in the table capture nothing, which is what lets them convert to the plain
    // function pointer held here. The last field says whether the digest has to differ after the
    // change.
    struct Change {
        const char* what;
        void (*apply)(DigestedState&);
        bool counts;
    };
    // A new row may change only bytes inside the game record itself, the input or the unread keys.
    // The loop puts back the record's own bytes, so memory reached through a pointer, or an
    // allocation made or freed by a row, would not be undone.
    const Change changes[] = {
        {"the ball's velocity", [](DigestedState& d) { d.game.models[kSlotBall].motion.x += 1.0f; },
         true},
        {"the opponent's mode", [](DigestedState& d) { d.game.models[kSlotOpponent].loaded ^= 3; },
         true},
        {"a transform element",
         [](DigestedState& d) { d.game.models[kSlotSky].transform.m[5] += 1.0f; }, true},
        {"the score", [](DigestedState& d) { d.game.score[1] += 1; }, true},
        {"the HUD's text", [](DigestedState& d) { d.game.hud.text[0] ^= 1; }, true},
        {"the pause", [](DigestedState& d) { d.game.paused = !d.game.paused; }, true},
        {"the kick", [](DigestedState& d) { d.input.kick = true; }, true},
        {"a pause asked for", [](DigestedState& d) { d.input.pause = true; }, true},
        {"the steer", [](DigestedState& d) { d.input.steer = -d.input.steer; }, true},
        {"the throttle", [](DigestedState& d) { d.input.throttle = 0.0f; }, true},
        {"an older recording's key", [](DigestedState& d) { d.unread.entries[0x51] ^= 1; }, true},
        {"the frame clock", [](DigestedState& d) { d.game.lastFrameMs += 1; }, true},
        {"the generator", [](DigestedState& d) { DrawMatchRandom(d.game.random); }, true},
        {"the joystick's reading", [](DigestedState& d) { d.game.joystick.info.xPos += 1; }, true},
        {"the eye's sign of zero",
         [](DigestedState& d) {
             // The eye was set to 0.0f before the base was taken, so this turns it into -0.0f. The
             // two compare equal as floats, so the row passes only if the digest works on the
             // bits.
             d.game.eye.x = d.game.eye.x == 0.0f ? -d.game.eye.x : d.game.eye.x;
         },
         true},
        {"the focus", [](DigestedState& d) { d.game.focusFrozen = !d.game.focusFrozen; }, true},
        {"the pad's stick", [](DigestedState& d) { d.game.gamepad.x += 0.5f; }, true},
        {"the pad's Start",
         [](DigestedState& d) { d.game.gamepad.startPressed = !d.game.gamepad.startPressed; },
         true},
        {"a sound handle", [](DigestedState& d) { d.game.crashSound += 5; }, false},
        {"a display list", [](DigestedState& d) { d.game.models[kSlotBall].displayList += 1; },
         false},
        {"a texture name", [](DigestedState& d) { d.game.models[kSlotField].textureId += 1; },
         false},
    };
    // The game record owns its models' arrays, so it is put back byte for byte, not copied.
    static unsigned char saved[sizeof(Game)];
    // Each row starts from the state the base was taken from, so a difference can come from that
    // row's change alone and the order of the rows does not matter.
    for (const Change& change : changes) {
        std::memcpy(saved, static_cast<const void*>(&game), sizeof game);
        // The input and the unread keys are plain values, so the row works on copies and nothing
        // has to be put back for them.
        PlayerInput changedInput = input;
        UnreadKeys changedUnread = unread;
        DigestedState state{game, changedInput, changedUnread};
        change.apply(state);
        // One check serves both kinds of row: the digest must differ where the row counts and must
        // equal the base where it does not.
        EXPECT_EQ(MatchStateDigest(game, changedInput, changedUnread) != base, change.counts)
            << change.what;
        std::memcpy(static_cast<void*>(&game), saved, sizeof game);
    }
}

// A scripted stick and clock standing for the device while a recording notes their answers.
uint32_t g_now = 0;
// Steps first and then answers, so a start of 1000 gives 1031, 1062, 1093. The step is odd, so
// successive readings alternate between odd and even, which the scripted pad relies on.
uint32_t ScriptedClock() {
    return g_now += 31;
}
uint32_t ScriptedCaps(uint32_t, JoystickCaps* caps) {
    *caps = JoystickCaps{};
    caps->xMax = 65535;
    caps->numButtons = 2;
    return kJoystickNoError;
}
// The position repeats the latest clock value, which ties the answer to the moment it was asked
// for: asked after a reading of 1093, the stick reports 1093.
uint32_t ScriptedPosition(uint32_t, JoystickPosition* position) {
    position->xPos = g_now;
    position->buttons = 1;
    return kJoystickNoError;
}
bool ScriptedPad(GamepadReading* reading) {
    if (g_now % 2 == 0) {
        return false; // unplugged on even milliseconds
    }
    *reading = GamepadReading{-32768, static_cast<int16_t>(g_now), true, false};
    return true;
}
int g_rumbles = 0;
// Counts the calls, so a test can tell a rumble that reached the device from one that was
// swallowed on the way.
bool ScriptedRumble(uint16_t, uint16_t, uint32_t) {
    ++g_rumbles;
    return true;
}
const GamepadBackend kScriptedPad{ScriptedPad, ScriptedRumble};
const JoystickBackend kScripted{ScriptedCaps, ScriptedPosition};
const ClockBackend kScriptedClock{ScriptedClock};

TEST(ReplaySourcesTest, APlaybackGivesTheMatchTheAnswersTheRecordingNoted) {
    // Traced from here: the reading outside gives 1031, the two noted ones 1062 and 1093. At 1093
    // the pad is present and reports 1093 as its vertical axis. The manual step to 1094 then makes
    // it absent.
    g_now = 1000;
    SetClockBackend(&kScriptedClock);
    SetJoystickBackend(&kScripted);
    SetGamepadBackend(&kScriptedPad);
    g_rumbles = 0;
    // The scripted backends are already in place at this point, because the recording sources get
    // their answers from them and hand the calls back to them when they stop.
    StartRecordingSources();
    FrameEvents noted{};
    ClearFrameEvents(noted);
    const uint32_t outside = ClockMilliseconds(); // between frames: not noted
    StartNoting(noted);
    const uint32_t first = ClockMilliseconds();
    JoystickCaps caps{};
    JoystickPosition position{};
    EXPECT_EQ(JoystickGetCaps(0, &caps), kJoystickNoError);
    const uint32_t second = ClockMilliseconds();
    EXPECT_EQ(JoystickGetPosition(0, &position), kJoystickNoError);
    GamepadReading pad{};
    EXPECT_TRUE(GamepadRead(&pad)) << "the scripted pad answers at odd milliseconds";
    // Moves the time on without asking the clock, so the pad's answer changes while the count of
    // noted clock readings stays at two.
    g_now += 1;
    GamepadReading untouched{1, 2, false, true};
    EXPECT_FALSE(GamepadRead(&untouched));
    EXPECT_TRUE(GamepadRumble(1, 2, 3)) << "a rumble is passed on";
    EXPECT_EQ(g_rumbles, 1);
    StopNoting();
    StopRecordingSources();
    // EXPECT_EQ takes its arguments by reference, so g_now is compared after the call has advanced
    // it. Both sides are 1125, whichever argument is evaluated first.
    EXPECT_EQ(ClockMilliseconds(), g_now) << "the sources before are back";
    SetClockBackend(nullptr);
    SetJoystickBackend(nullptr);
    SetGamepadBackend(nullptr);

    EXPECT_EQ(outside, 1031u);
    ASSERT_EQ(noted.clockCount, 2);
    EXPECT_EQ(noted.clock[0], first);
    EXPECT_EQ(noted.clock[1], second);
    // The stick's answers share one list in the order they were asked for, with a kind on each
    // entry to tell a caps answer from a position answer.
    ASSERT_EQ(noted.joystickCount, 2);
    EXPECT_EQ(noted.joystick[0].kind, RecordedEvent::JoystickCaps);
    EXPECT_EQ(noted.joystick[0].fields[1], 65535u);
    EXPECT_EQ(noted.joystick[1].kind, RecordedEvent::JoystickPosition);
    // The noted position is 1093, the second reading, which shows that it was asked for after that
    // reading and not before.
    EXPECT_EQ(noted.joystick[1].fields[0], second);
    // A read that found no pad takes an entry too, marked as not present. Without it the playback
    // could not answer false at the right place.
    ASSERT_EQ(noted.gamepadCount, 2);
    EXPECT_TRUE(noted.gamepad[0].present);
    EXPECT_EQ(noted.gamepad[0].leftX, -32768);
    EXPECT_EQ(noted.gamepad[0].leftY, static_cast<int16_t>(second));
    EXPECT_TRUE(noted.gamepad[0].face);
    EXPECT_FALSE(noted.gamepad[1].present);

    StartPlaybackSources();
    // Everything the match asks from here on is answered from these notes, so the questions below
    // come in the order in which they were recorded.
    QueueRecordedAnswers(noted);
    EXPECT_EQ(ClockMilliseconds(), first);
    JoystickCaps replayedCaps{};
    JoystickPosition replayedPosition{};
    EXPECT_EQ(JoystickGetCaps(0, &replayedCaps), kJoystickNoError);
    EXPECT_EQ(ClockMilliseconds(), second);
    EXPECT_EQ(JoystickGetPosition(0, &replayedPosition), kJoystickNoError);
    GamepadReading replayedPad{};
    EXPECT_TRUE(GamepadRead(&replayedPad));
    GamepadReading replayedUntouched{1, 2, false, true};
    EXPECT_FALSE(GamepadRead(&replayedUntouched));
    EXPECT_EQ(replayedUntouched.leftX, 1) << "no pad answered: the reading is left alone";
    EXPECT_FALSE(GamepadRumble(1, 2, 3)) << "a played-back match rumbles no pad";
    EXPECT_EQ(g_rumbles, 1);
    std::string fault;
    // The match is judged at the end of the frame, once the questions have been asked, because
    // answers left over count as a difference as much as extra questions do.
    EXPECT_TRUE(RecordedAnswersMatched(fault)) << fault;
    EXPECT_EQ(replayedPad.leftX, pad.leftX);
    EXPECT_EQ(replayedPad.leftY, pad.leftY);
    EXPECT_EQ(replayedPad.face, pad.face);
    // Comparing the whole record also covers the fields that no check here names.
    EXPECT_EQ(0, std::memcmp(&replayedCaps, &caps, sizeof caps));
    EXPECT_EQ(replayedPosition.xPos, position.xPos);
    EXPECT_EQ(replayedPosition.buttons, 1u);

    // A match that asks once more, once fewer or another question has left the recording.
    QueueRecordedAnswers(noted);
    ClockMilliseconds();
    EXPECT_FALSE(RecordedAnswersMatched(fault));
    EXPECT_NE(fault.find("clock 1 times, the recording 2"), std::string::npos) << fault;
    QueueRecordedAnswers(noted);
    // Two readings were recorded and three are asked for: 1062, 1093, then 1093 again. The extra
    // call still gets an answer, and the difference is reported when the frame is judged.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ClockMilliseconds(), i == 0 ? first : second) << "the last reading stays";
    }
    EXPECT_FALSE(RecordedAnswersMatched(fault));
    EXPECT_NE(fault.find("once more"), std::string::npos) << fault;
    QueueRecordedAnswers(noted);
    // The first noted joystick answer is for the caps, so asking for the position does not fit it.
    // The caller gets an error instead of data belonging to the other question.
    EXPECT_EQ(JoystickGetPosition(0, &replayedPosition), kJoystickErrorUnplugged);
    EXPECT_FALSE(RecordedAnswersMatched(fault));
    EXPECT_NE(fault.find("another question"), std::string::npos) << fault;
    StopPlaybackSources();
}

uint32_t RefusedCaps(uint32_t, JoystickCaps*) {
    return kJoystickErrorParam; // no such stick, and the record left alone
}
const JoystickBackend kRefusing{RefusedCaps, ScriptedPosition};

TEST(ReplaySourcesTest, AFailedAnswerAndAPadReadTooFewLeaveThePlaybackAsRecorded) {
    // The single clock reading below brings the time to 5031, which is odd, so the scripted pad
    // answers both reads.
    g_now = 5000;
    SetClockBackend(&kScriptedClock);
    SetJoystickBackend(&kRefusing);
    SetGamepadBackend(&kScriptedPad);
    StartRecordingSources();
    FrameEvents noted{};
    ClearFrameEvents(noted);
    StartNoting(noted);
    JoystickCaps caps{};
    // A marker: the refusing backend does not write to the record, so the 7 is what the caller
    // still holds after the failure.
    caps.xMax = 7;
    EXPECT_EQ(JoystickGetCaps(0, &caps), kJoystickErrorParam);
    ClockMilliseconds();
    GamepadReading pad{};
    // No clock reading lies between the two reads, so both give the same answer. Only their number
    // can tell a playback that reads once from one that reads twice.
    GamepadRead(&pad);
    GamepadRead(&pad);
    StopNoting();
    StopRecordingSources();
    SetClockBackend(nullptr);
    SetJoystickBackend(nullptr);
    SetGamepadBackend(nullptr);
    ASSERT_EQ(noted.joystickCount, 1);
    ASSERT_EQ(noted.gamepadCount, 2);

    StartPlaybackSources();
    QueueRecordedAnswers(noted);
    JoystickCaps replayed{};
    EXPECT_EQ(JoystickGetCaps(0, &replayed), kJoystickErrorParam) << "failed as it failed";
    // The record passed in started at zero and now holds 7, so a failed answer is noted with the
    // record's contents as well as its error code, and the playback writes both back.
    EXPECT_EQ(replayed.xMax, 7u);
    ClockMilliseconds();
    GamepadRead(&pad);
    GamepadRead(&pad);
    std::string fault;
    EXPECT_TRUE(RecordedAnswersMatched(fault)) << fault;

    // A match that reads the pad once fewer than the recording did has left it.
    QueueRecordedAnswers(noted);
    // The caps and the clock are asked for as often as recorded, which leaves the pad as the only
    // thing the fault can name.
    JoystickGetCaps(0, &replayed);
    ClockMilliseconds();
    GamepadRead(&pad);
    EXPECT_FALSE(RecordedAnswersMatched(fault));
    EXPECT_NE(fault.find("game pad 1 times, the recording 2"), std::string::npos) << fault;
    StopPlaybackSources();
}

TEST(ReplaySourcesTest, AFrameThatReadsTheClockMoreOftenThanARecordingHoldsIsNoticed) {
    // The first round fills the list of readings exactly and must not count as an overflow. The
    // second goes one past it and must.
    for (const int readings : {kMaxClockReadings, kMaxClockReadings + 1}) {
        g_now = 0;
        SetClockBackend(&kScriptedClock);
        StartRecordingSources();
        FrameEvents noted{};
        ClearFrameEvents(noted);
        StartNoting(noted);
        for (int i = 0; i < readings; ++i) {
            // The clock restarts at 0 in each round, so reading i gives 31 * (i + 1). The reading
            // past the limit is checked as well: the match gets the true time even when there is
            // no room to note it.
            EXPECT_EQ(ClockMilliseconds(), 31u * (i + 1)) << "every reading is answered";
        }
        StopNoting();
        // The overflow has to be asked for before the recording sources stop, since stopping them
        // is followed by a cleared flag.
        EXPECT_EQ(NotingOverflowed(), readings > kMaxClockReadings) << readings << " readings";
        // The count stays at the limit in both rounds, so it cannot show by itself that a reading
        // was lost. That is what the overflow flag is for.
        EXPECT_EQ(noted.clockCount, kMaxClockReadings) << readings << " readings";
        StopRecordingSources();
        SetClockBackend(nullptr);
        EXPECT_FALSE(NotingOverflowed()) << "the next recording starts afresh";
    }
}

// Public: the table of changes below reaches the folder through the fixture.
class MediaDigestTest : public ::testing::Test {
  public:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/media-digest-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The model names ball.bmp as its texture, and that is what makes the bitmap's contents
        // count in the digest.
        Write("ball.a3f", "A3F MATERIALS { 1 { TEXTURE { FILE ball.bmp } } }");
        Write("ball.bmp", "a bitmap");
        Write("cars.mid", "a tune");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& name, const std::string& text) {
        // Replaces the file if it exists. The stream is a temporary, so it is flushed and closed
        // at the end of the statement and a digest taken next reads the full contents.
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
    uint64_t DigestNow() { return MediaFolderDigest(folder_); }
    std::string folder_;
};

TEST_F(MediaDigestTest, WhatTheGameLoadsChangesItAndNothingElseDoes) {
    const uint64_t base = DigestNow();
    EXPECT_EQ(DigestNow(), base);
    // Each row brings its own way back, and the undo has to restore names and contents exactly, or
    // the rows after it would start from another folder.
    struct Change {
        const char* what;
        void (*make)(MediaDigestTest& test);
        void (*undo)(MediaDigestTest& test);
        bool changes;
    };
    const Change changes[] = {
        {"a model's contents", [](MediaDigestTest& t) { t.Write("ball.a3f", "A3F"); },
         [](MediaDigestTest& t) {
             // The same text as in SetUp, character for character, because the digest is expected
             // to return to the base.
             t.Write("ball.a3f", "A3F MATERIALS { 1 { TEXTURE { FILE ball.bmp } } }");
         },
         true},
        {"the contents of a texture a model names",
         [](MediaDigestTest& t) { t.Write("ball.bmp", "another bitmap"); },
         [](MediaDigestTest& t) { t.Write("ball.bmp", "a bitmap"); }, true},
        {"an added sound", [](MediaDigestTest& t) { t.Write("crash.wav", ""); },
         [](MediaDigestTest& t) { unlink((t.folder_ + "/crash.wav").c_str()); }, true},
        {"a renamed model",
         [](MediaDigestTest& t) {
             // The contents stay the same and just the case of one letter changes, so the row
             // shows that the file's name goes into the digest too.
             rename((t.folder_ + "/ball.a3f").c_str(), (t.folder_ + "/Ball.a3f").c_str());
         },
         [](MediaDigestTest& t) {
             rename((t.folder_ + "/Ball.a3f").c_str(), (t.folder_ + "/ball.a3f").c_str());
         },
         true},
        {"a stray file", [](MediaDigestTest& t) { t.Write("notes.txt", "stray"); },
         [](MediaDigestTest& t) { unlink((t.folder_ + "/notes.txt").c_str()); }, false},
        {"a bitmap no model names", [](MediaDigestTest& t) { t.Write("spare.bmp", "spare"); },
         [](MediaDigestTest& t) { unlink((t.folder_ + "/spare.bmp").c_str()); }, false},
        {"a stray file of 2 GB, never read",
         [](MediaDigestTest& t) {
             t.Write("huge.bin", "");
             // truncate sets the length without writing data, so the file takes up hardly any disk
             // space. The shift is done in off_t because 2 << 30 is 2147483648, one more than a
             // 32-bit int holds. A failing ASSERT leaves the lambda alone, and the loop goes on.
             ASSERT_EQ(truncate((t.folder_ + "/huge.bin").c_str(), off_t{2} << 30), 0);
         },
         [](MediaDigestTest& t) { unlink((t.folder_ + "/huge.bin").c_str()); }, false},
        {"a stray that cannot be read (a link to itself)",
         [](MediaDigestTest& t) { ASSERT_EQ(symlink("loop", (t.folder_ + "/loop").c_str()), 0); },
         [](MediaDigestTest& t) { unlink((t.folder_ + "/loop").c_str()); }, false},
        {"a folder and a FIFO where no media file is",
         [](MediaDigestTest& t) {
             ASSERT_EQ(mkdir((t.folder_ + "/sub").c_str(), 0700), 0);
             // Opening a FIFO for reading normally blocks until a writer appears, so a digest that
             // opened this entry in the ordinary way would hang the test.
             ASSERT_EQ(mkfifo((t.folder_ + "/fifo").c_str(), 0600), 0);
         },
         [](MediaDigestTest& t) {
             rmdir((t.folder_ + "/sub").c_str());
             unlink((t.folder_ + "/fifo").c_str());
         },
         false},
    };
    for (const Change& change : changes) {
        change.make(*this);
        if (change.changes) {
            EXPECT_NE(DigestNow(), base) << change.what;
        } else {
            EXPECT_EQ(DigestNow(), base) << change.what;
        }
        change.undo(*this);
        // An ASSERT, because once an undo has failed the base no longer describes the folder and
        // the remaining rows would report false differences.
        ASSERT_EQ(DigestNow(), base) << change.what << " undone";
    }
}

// A file the game would not load counts as missing: its loader refuses it for its size or
// kind, and the match is played without it.
TEST_F(MediaDigestTest, AFileTheGameLeavesOutCountsAsMissing) {
    unlink((folder_ + "/ball.bmp").c_str());
    // The model still names the bitmap that was just removed. This is the digest of a missing
    // texture, which the cases below must reproduce.
    const uint64_t withoutTexture = DigestNow();
    Write("ball.bmp", "");
    // One byte over the loader's limit. The cast comes before the addition, so the sum is formed
    // in the type that truncate takes.
    ASSERT_EQ(
        truncate((folder_ + "/ball.bmp").c_str(), static_cast<off_t>(kMaxBitmapFileBytes) + 1), 0);
    EXPECT_EQ(DigestNow(), withoutTexture) << "a texture over its limit";
    // The oversized file has to go first, since mkfifo fails if the name is already taken.
    unlink((folder_ + "/ball.bmp").c_str());
    ASSERT_EQ(mkfifo((folder_ + "/ball.bmp").c_str(), 0600), 0);
    EXPECT_EQ(DigestNow(), withoutTexture) << "a FIFO, passed without waiting for a writer";
}

TEST(GameMediaDigestTest, DigestsTheFolderTheGameLoadsFrom) {
    // The macro has to be a string literal, because it is joined with "/media" at compile time. A
    // file in the build's copy that is out of date, absent or extra makes the two digests differ
    // if it is one the game loads.
    EXPECT_EQ(GameMediaDigest(), MediaFolderDigest(SKIMFLARE_SOURCE_DIR "/media"))
        << "the build's copy of media/ is the source tree's";
}

} // namespace
