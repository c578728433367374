// The sequencer: which firing sends which event, the loop at the last event, the stop
// handshake with its 32 silencing messages, and opening and closing the MIDI output.
#include "audio/midi_event.h"
#include "audio/sequencer.h"
#include "platform/timer.h"
#include "platform/timer_backend.h"
#include "tests/backends/fake_midi_out.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Nonzero because zero is what StartFakeTimer returns for a timer that could not start.
// KillFakeTimer takes this id and refuses others.
constexpr uint32_t kFakeTimerId = 0xFFFF0001u;

// What the last start asked for, and how many starts there were. No thread runs here: a firing
// happens when the test calls callback itself. Assigning a fresh FakeTimer also clears callback,
// which tells StopFakeTimer that there is nothing to fire.
struct FakeTimer {
    int starts = 0;
    bool fail = false;
    TimerCallback callback = nullptr;
    uint32_t delayMs = 0;
    bool periodic = false;
};
FakeTimer g_fakeTimer;

// The request is recorded even when fail makes the start return 0, so a test of a failed start has
// to clear callback itself.
uint32_t StartFakeTimer(uint32_t delayMs, uint32_t, TimerCallback callback, void*, bool periodic) {
    ++g_fakeTimer.starts;
    g_fakeTimer.callback = callback;
    g_fakeTimer.delayMs = delayMs;
    g_fakeTimer.periodic = periodic;
    return g_fakeTimer.fail ? 0 : kFakeTimerId;
}

// Leaves g_fakeTimer as it is, so callback can still be called after the timer has been killed.
uint32_t KillFakeTimer(uint32_t timerId) {
    return timerId == kFakeTimerId ? kTimerNoError : kTimerErrorNoCanDo;
}

constexpr TimerBackend kFakeTimers{StartFakeTimer, KillFakeTimer};

// Two messages for each of 16 channels make the 32. The status byte is the lowest one, so adding
// the channel number selects the channel: channel 15 gets 0x78BF, then 0x7BBF.
std::vector<uint32_t> SilencingMessages() {
    std::vector<uint32_t> messages;
    for (uint32_t channel = 0; channel < 16; ++channel) {
        messages.push_back(0x78B0u + channel);
        messages.push_back(0x7BB0u + channel);
    }
    return messages;
}

// Writes straight into the sequencer's own table, so call it while no timer is firing. MusicStop
// empties the table, which is why a test that plays twice loads twice.
void LoadTable(const std::vector<std::pair<int32_t, uint32_t>>& events, int32_t step) {
    SequencerMusic().eventCount = 0;
    for (const auto& event : events) {
        SequencerMusic().eventTable[SequencerMusic().eventCount++] = {event.first, event.second};
    }
    SequencerMusic().musicStep = step;
}

class SequencerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fake output has to be in place before MusicOpen. The messages are cleared last so
        // that nothing sent while opening is counted in a test.
        FakeMidiOutEnable();
        g_fakeTimer = FakeTimer{};
        SetTimerBackend(&kFakeTimers);
        ASSERT_TRUE(MusicOpen());
        FakeMidiOutClearMessages();
    }
    void TearDown() override {
        // Comes before MusicClose because a stop needs firings to answer it, and with the fake
        // timer they come from this helper alone. The backend is put back last, so later tests do
        // not get the fake.
        StopFakeTimer();
        MusicClose();
        EXPECT_FALSE(MusicIsOpen());
        EXPECT_EQ(FakeMidiOutOpenCount(), 0);
        SetTimerBackend(nullptr);
        FakeMidiOutDisable();
    }

    // One firing of the fake timer; returns what it sent.
    static std::vector<uint32_t> Fire() {
        // Cleared first so that the result holds this firing alone. The callback runs on the
        // test's own thread, so its messages are complete on return. MusicPlay must have started a
        // timer before.
        FakeMidiOutClearMessages();
        g_fakeTimer.callback(kFakeTimerId, nullptr);
        return FakeMidiOutMessages();
    }

    // MusicStop waits for the timer to answer, so the test plays the timer meanwhile.
    static void StopFakeTimer() {
        // Atomic because the stopper thread sets it while this thread polls it.
        std::atomic<bool> stopped{false};
        std::thread stopper([&] {
            MusicStop();
            stopped = true;
        });
        // With no timer started, callback is null and the loop is skipped; MusicStop then has
        // nothing to wait for and the join returns. Otherwise firings go on until MusicStop has
        // returned.
        while (!stopped && g_fakeTimer.callback != nullptr && g_fakeTimer.starts > 0) {
            g_fakeTimer.callback(kFakeTimerId, nullptr);
            std::this_thread::yield();
        }
        stopper.join();
    }
};

TEST_F(SequencerTest, PlayStartsAPeriodicTenMillisecondTimerOnTheTick) {
    LoadTable({}, 10);
    MusicPlay();
    EXPECT_EQ(g_fakeTimer.starts, 1);
    EXPECT_EQ(g_fakeTimer.callback, SequencerTick);
    EXPECT_EQ(g_fakeTimer.delayMs, 10u);
    EXPECT_TRUE(g_fakeTimer.periodic);
}

TEST_F(SequencerTest, EachFiringSendsTheEventsStrictlyBelowTheClockAndLoopsAtTheLast) {
    const uint32_t a = 0x403C90, b = 0x403E90, c = 0x004090, d = 0x003C80;
    LoadTable({{0, a}, {10, b}, {25, c}, {25, d}}, 10);
    MusicPlay();
    const std::vector<std::vector<uint32_t>> firings = {
        {a},    // clock 10: tick 0 is due, tick 10 equals the clock and waits
        {b},    // clock 20
        {c, d}, // clock 30: the last events; the clock and position go back to 0 at once
        {a},    // clock 10 again
        {b},
    };
    // The fourth firing sends the first event again, so going back to the start costs no silent
    // firing in between.
    for (size_t i = 0; i < firings.size(); ++i) {
        EXPECT_EQ(Fire(), firings[i]) << "firing " << i + 1;
    }
}

TEST_F(SequencerTest, TheStepIsTheClockAdvancePerFiring) {
    // Clock 2 passes ticks 0 and 1, clock 4 passes tick 2. The 48 silent firings are clocks 6 to
    // 100, the last of which only equals tick 100, so the event goes out at 102.
    LoadTable({{0, 1}, {1, 2}, {2, 3}, {100, 4}}, 2);
    MusicPlay();
    EXPECT_EQ(Fire(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Fire(), (std::vector<uint32_t>{3}));
    for (int i = 0; i < 48; ++i) {
        EXPECT_TRUE(Fire().empty());
    }
    EXPECT_EQ(Fire(), (std::vector<uint32_t>{4})) << "clock 102";
}

TEST_F(SequencerTest, AnEmptyTableSendsNothing) {
    LoadTable({}, 10);
    MusicPlay();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Fire().empty());
    }
}

TEST_F(SequencerTest, StopWithoutARunningTimerWaitsForNothingAndEmptiesTheTable) {
    // MusicStop is called directly, with nobody firing the timer: had it waited, the test would
    // hang. No silencing messages go out either.
    LoadTable({{0, 0x403C90}}, 10);
    MusicStop();
    EXPECT_EQ(SequencerMusic().eventCount, 0);
    EXPECT_TRUE(FakeMidiOutMessages().empty());
}

TEST_F(SequencerTest, ATimerThatCannotStartLeavesNothingToWaitFor) {
    g_fakeTimer.fail = true;
    LoadTable({{0, 0x403C90}}, 10);
    MusicPlay();
    // The reset also drops the recorded callback, so the StopFakeTimer in TearDown does not fire a
    // timer that never started.
    g_fakeTimer = FakeTimer{}; // no firings: a MusicStop that waited would never return
    MusicStop();
    EXPECT_EQ(SequencerMusic().eventCount, 0);
    EXPECT_TRUE(FakeMidiOutMessages().empty());
}

TEST_F(SequencerTest, PlayingAgainStartsFromTheFirstEvent) {
    LoadTable({{0, 1}, {15, 2}, {40, 3}}, 10);
    MusicPlay();
    // Clock 10 sends the first event and clock 20 the second, so the stop comes in mid-table. Had
    // the clock gone on from there, the first firing after the restart would send more than event
    // 1.
    Fire();
    Fire();
    StopFakeTimer();
    LoadTable({{0, 1}, {15, 2}, {40, 3}}, 10);
    MusicPlay();
    EXPECT_EQ(Fire(), (std::vector<uint32_t>{1}));
}

TEST_F(SequencerTest, PlayWhilePlayingStartsNoSecondTimer) {
    LoadTable({{0, 1}}, 10);
    MusicPlay();
    MusicPlay();
    EXPECT_EQ(g_fakeTimer.starts, 1);
}

TEST(SequencerOpenTest, OpenFailsWithoutAMidiOutputAndLeavesNothingOpen) {
    FakeMidiOutEnable(true);
    EXPECT_FALSE(MusicOpen());
    EXPECT_FALSE(MusicIsOpen());
    EXPECT_EQ(FakeMidiOutOpenCount(), 0);
    MusicClose(); // closed already: nothing to do
    FakeMidiOutDisable();
}

TEST(SequencerOpenTest, OpeningAgainClosesTheFirstOutput) {
    FakeMidiOutEnable();
    ASSERT_TRUE(MusicOpen());
    ASSERT_TRUE(MusicOpen());
    // One, not two: the second MusicOpen gave up the first output, so a single MusicClose is
    // enough.
    EXPECT_EQ(FakeMidiOutOpenCount(), 1);
    MusicClose();
    EXPECT_EQ(FakeMidiOutOpenCount(), 0);
    FakeMidiOutDisable();
}

// The real timer thread.
class SequencerTimerTest : public ::testing::Test {
  protected:
    // No fake timer backend is set here, so a real timer answers the stop and the tests may call
    // MusicStop directly.
    void SetUp() override {
        FakeMidiOutEnable();
        ASSERT_TRUE(MusicOpen());
        FakeMidiOutClearMessages();
    }
    void TearDown() override {
        MusicClose();
        FakeMidiOutDisable();
    }
};

TEST_F(SequencerTimerTest, StoppingSendsAllSoundOffThenAllNotesOffOnEveryChannelOnce) {
    // With an empty table the firings send nothing, so the output holds the silencing messages
    // alone.
    LoadTable({}, 10);
    MusicPlay();
    MusicStop();
    EXPECT_EQ(FakeMidiOutMessages(), SilencingMessages());
    EXPECT_EQ(SequencerMusic().eventCount, 0);
}

TEST_F(SequencerTimerTest, AfterStopReturnsNoFiringRunsAnyMore) {
    const uint32_t note = 0x403C90;
    // The only event is also the last one, so the clock returns to 0 after each firing and the
    // note is due again at the next.
    LoadTable({{0, note}}, 10); // sent by every firing
    MusicPlay();
    // The timer plays for a while before the stop request.
    for (int i = 0; i < 1000 && FakeMidiOutMessages().size() < 3; ++i) {
        // Gives up after 1000 waits of 5 ms, about five seconds; the size check below then fails
        // instead of the loop hanging.
        SleepMilliseconds(5);
    }
    MusicStop();
    const std::vector<uint32_t> sent = FakeMidiOutMessages();
    ASSERT_GE(sent.size(), 3u + 32u);
    const std::vector<uint32_t> silence = SilencingMessages();
    EXPECT_EQ(std::vector<uint32_t>(sent.end() - 32, sent.end()), silence);
    // Adding 32 to i avoids subtracting from an unsigned size. Everything before the final 32
    // messages must be the note.
    for (size_t i = 0; i + 32 < sent.size(); ++i) {
        EXPECT_EQ(sent[i], note) << i;
    }
    // About five periods of the 10 ms timer, enough for a leftover firing to show up as an extra
    // message.
    SleepMilliseconds(50);
    EXPECT_EQ(FakeMidiOutMessages().size(), sent.size()) << "a firing ran after MusicStop";
}

} // namespace
