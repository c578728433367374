// The wave and MIDI outputs' test backends, which the mixer's and sequencer's tests stand on:
// a wave output the test plays block by block, and a MIDI output that records.
#include "platform/midi_out.h"
#include "platform/wave_out.h"
#include "tests/backends/fake_midi_out.h"
#include "tests/backends/fake_wave_out.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Drives the two test backends through the ordinary WaveOut and MidiOut calls and checks what
// comes back. The fixture passes its Blocks object to the callback as the user pointer and queues
// both blocks before each test; BlockDone logs what is handed back, and the tests compare that log
// with the queue length. With refill set, the callback writes the block again at once.
struct Blocks {
    int16_t samples[2][2048] = {};
    WaveBlock block[2] = {};
    std::vector<int> handedBack;
    WaveOut* out = nullptr;
    bool refill = false;
};

// By the time the callback runs, the block is already marked done and no longer queued. That is
// what lets it be written again from inside, since a block still queued is refused.
void BlockDone(void* user, WaveBlock* block) {
    auto& blocks = *static_cast<Blocks*>(user);
    int index = static_cast<int>(block - blocks.block);
    blocks.handedBack.push_back(index);
    EXPECT_TRUE(block->flags & kWaveBlockDone);
    EXPECT_FALSE(block->flags & kWaveBlockQueued);
    if (blocks.refill) {
        EXPECT_EQ(WaveOutWrite(blocks.out, block), kWaveOutNoError) << "written from inside";
    }
}

class FakeWaveOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FakeWaveOutEnable();
        ASSERT_EQ(WaveOutOpen(&blocks_.out, BlockDone, &blocks_), kWaveOutNoError);
        ASSERT_EQ(FakeWaveOut(), blocks_.out);
        for (int i = 0; i < 2; ++i) {
            // The length counts bytes: 2048 samples of two bytes give 4096. Preparing comes first
            // because an unprepared block is refused.
            blocks_.block[i] = WaveBlock{blocks_.samples[i], 4096, 0, nullptr};
            ASSERT_EQ(WaveOutPrepare(blocks_.out, &blocks_.block[i]), kWaveOutNoError);
            ASSERT_EQ(WaveOutWrite(blocks_.out, &blocks_.block[i]), kWaveOutNoError);
        }
    }
    void TearDown() override {
        WaveOutClose(blocks_.out);
        EXPECT_EQ(FakeWaveOut(), nullptr);
        FakeWaveOutDisable();
    }
    Blocks blocks_;
};

TEST_F(FakeWaveOutTest, BlocksPlayInQueueOrderAndMayBeRequeuedFromTheCallback) {
    blocks_.refill = true;
    EXPECT_EQ(FakeWaveOutQueued(), 2u);
    for (int pass = 0; pass < 5; ++pass) {
        // Each block rejoins the queue behind the other, so passes 0 to 4 play blocks 0, 1, 0, 1,
        // 0 and two remain queued.
        EXPECT_EQ(FakeWaveOutPlayBlock(), &blocks_.block[pass % 2]);
    }
    EXPECT_EQ(blocks_.handedBack, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(FakeWaveOutQueued(), 2u);
}

TEST_F(FakeWaveOutTest, ResetHandsBackEveryQueuedBlock) {
    EXPECT_EQ(WaveOutReset(blocks_.out), kWaveOutNoError);
    EXPECT_EQ(blocks_.handedBack, (std::vector<int>{0, 1}));
    EXPECT_EQ(FakeWaveOutQueued(), 0u);
    EXPECT_EQ(FakeWaveOutPlayBlock(), nullptr);
}

TEST_F(FakeWaveOutTest, BlockRulesAreEnforced) {
    EXPECT_EQ(WaveOutWrite(blocks_.out, &blocks_.block[0]), kWaveOutErrorStillQueued);
    EXPECT_EQ(WaveOutUnprepare(blocks_.out, &blocks_.block[0]), kWaveOutErrorStillQueued);
    EXPECT_EQ(WaveOutPrepare(blocks_.out, &blocks_.block[0]), kWaveOutErrorStillQueued);

    int16_t samples[4] = {};
    WaveBlock loose{samples, 8, 0, nullptr};
    EXPECT_EQ(WaveOutWrite(blocks_.out, &loose), kWaveOutErrorUnprepared);
    for (uint32_t length : {0u, 6u}) {
        loose.length = length;
        EXPECT_EQ(WaveOutPrepare(blocks_.out, &loose), kWaveOutErrorBadLength) << length;
    }
    WaveBlock empty{nullptr, 8, 0, nullptr};
    EXPECT_EQ(WaveOutPrepare(blocks_.out, &empty), kWaveOutErrorInvalid);

    // The two blocks from SetUp already hold places, so the last two of these writes find no room;
    // `last` keeps the final result.
    std::vector<WaveBlock> many(kWaveOutMaxQueued, WaveBlock{samples, 8, 0, nullptr});
    uint32_t last = kWaveOutNoError;
    for (WaveBlock& block : many) {
        WaveOutPrepare(blocks_.out, &block);
        last = WaveOutWrite(blocks_.out, &block);
    }
    EXPECT_EQ(last, kWaveOutErrorQueueFull) << "two were queued already";
    EXPECT_EQ(FakeWaveOutQueued(), kWaveOutMaxQueued);
    // `many` dies with this test body, before TearDown closes the output, so its blocks must leave
    // the queue here.
    WaveOutReset(blocks_.out);
}

TEST(FakeWaveOutOpenTest, CanFailLikeAMissingDevice) {
    FakeWaveOutEnable(true);
    // Starts non-null, so the null check below shows that the failed open wrote to it.
    WaveOut* out = reinterpret_cast<WaveOut*>(1);
    EXPECT_EQ(WaveOutOpen(&out, BlockDone, nullptr), kWaveOutErrorNoDevice);
    EXPECT_EQ(out, nullptr);
    FakeWaveOutDisable();
}

TEST(FakeMidiOutTest, RecordsMessagesInOrderAndTracksOpenOutputs) {
    FakeMidiOutEnable();
    // The record is compared whole below, so messages left from an earlier test would break the
    // match.
    FakeMidiOutClearMessages();
    MidiOut* out = nullptr;
    ASSERT_EQ(MidiOutOpen(&out), kMidiOutNoError);
    EXPECT_EQ(FakeMidiOutOpenCount(), 1);
    for (uint32_t message : {0x7F3C90u, 0x78B0u, 0x7BB0u}) {
        EXPECT_EQ(MidiOutShortMessage(out, message), kMidiOutNoError);
    }
    EXPECT_EQ(FakeMidiOutMessages(), (std::vector<uint32_t>{0x7F3C90u, 0x78B0u, 0x7BB0u}));
    EXPECT_EQ(MidiOutClose(out), kMidiOutNoError);
    EXPECT_EQ(FakeMidiOutOpenCount(), 0);

    FakeMidiOutEnable(true);
    EXPECT_EQ(MidiOutOpen(&out), kMidiOutErrorNoDevice);
    EXPECT_EQ(out, nullptr);
    FakeMidiOutDisable();
}

} // namespace
