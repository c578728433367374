// The player's volume: the factor of each level, the volume keys' steps and mute, what the
// strip says after each and what is handed on to be kept; and the strip's notices over the
// match's own text and the pause's.
#include "audio/volume.h"
#include "game/game.h"
#include "platform/clock_backend.h"
#include "shell/strip_overlay.h"
#include "shell/volume_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(VolumeTest, EachLevelHasItsFactorWithTheEndsExact) {
    struct Case {
        int level;
        float factor;
    };
    // The factor is the square of level / 100: 90 gives 0.9 * 0.9 = 0.81. A level outside 0 to 100
    // counts as the nearer end, so -5 is silent and 250 is full.
    const Case cases[] = {{0, 0.0f},  {100, 1.0f}, {50, 0.25f}, {10, 0.01f},
                          {-5, 0.0f}, {250, 1.0f}, {90, 0.81f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(VolumeFactor(c.level), c.factor) << c.level;
    }
    // EXPECT_FLOAT_EQ lets a value be a few units off in its last place, so both ends are compared
    // again exactly.
    EXPECT_EQ(VolumeFactor(100), 1.0f) << "100 is the game's own level, bit for bit";
    EXPECT_EQ(VolumeFactor(0), 0.0f) << "0 is silence";
    // Half the level is about 12 dB down.
    EXPECT_NEAR(20.0 * std::log10(VolumeFactor(50)), -12.04, 0.01);
}

TEST(VolumeTest, StepsStayWithinNoughtAndAHundred) {
    EXPECT_EQ(SteppedVolume(100, kVolumeStep), 100);
    EXPECT_EQ(SteppedVolume(100, -kVolumeStep), 90);
    // With a step of 10, 5 would reach -5 and 95 would reach 105; both stop at the end instead.
    EXPECT_EQ(SteppedVolume(5, -kVolumeStep), 0);
    EXPECT_EQ(SteppedVolume(0, -kVolumeStep), 0);
    EXPECT_EQ(SteppedVolume(95, kVolumeStep), 100);
    // The level is brought into range before the step as well: -20 counts as 0 and gives 10, where
    // clamping the sum alone would give 0.
    EXPECT_EQ(SteppedVolume(-20, kVolumeStep), 10);
}

// Time in milliseconds as the code under test sees it; it moves only when a test changes it, so a
// notice's age is exact.
uint32_t g_now = 0;
uint32_t FakeNow() {
    return g_now;
}
constexpr ClockBackend kFakeClock{FakeNow};

std::vector<VolumeLevels> g_kept;
void Keep(const VolumeLevels& levels) {
    g_kept.push_back(levels);
}

// The clock, the volume, the strip and g_game outlive a test, so the fixture sets them up before
// each one and puts them back after it.
class VolumeKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousClock_ = SetClockBackend(&kFakeClock);
        g_now = 5000;
        g_game.paused = false;
        ResetStripOverlay();
        g_kept.clear();
    }
    void TearDown() override {
        // Takes Keep out of use and brings back the default levels, so nothing set here reaches a
        // later test.
        StartVolume(VolumeLevels{}, nullptr);
        SetPauseKeyName(nullptr);
        ResetStripOverlay();
        g_game.paused = false;
        SetClockBackend(previousClock_);
    }
    static std::string Strip() {
        // A null text means the strip has nothing to lay over the match; it becomes a marker
        // string so that the tests can compare it.
        const char* text = StripOverlayText(g_game);
        return text != nullptr ? text : "(the match's own)";
    }
    const ClockBackend* previousClock_ = nullptr;
};

TEST_F(VolumeKeysTest, EveryChangeIsKeptAndShownForAMoment) {
    VolumeLevels start;
    start.master = 20;
    start.music = 70;
    StartVolume(start, Keep);
    EXPECT_TRUE(g_kept.empty()) << "the levels the game starts with are no change";
    EXPECT_EQ(Strip(), "(the match's own)");

    struct Step {
        int step; // 0: the mute key
        int master;
        bool muted;
        const char* shown;
    };
    // The third step finds the level at 0 already, yet it is still shown and handed on, which the
    // count of g_kept below relies on.
    const Step steps[] = {
        {-kVolumeStep, 10, false, "VOLUME 10"},
        {-kVolumeStep, 0, false, "VOLUME 0"},
        {-kVolumeStep, 0, false, "VOLUME 0"},
        {0, 0, true, "MUTED"},
        {0, 0, false, "VOLUME 0"},
        {0, 0, true, "MUTED"},
        {kVolumeStep, 10, false, "VOLUME 10"}, // a step brings the sound back
    };
    for (const Step& s : steps) {
        s.step == 0 ? ToggleMute() : StepMasterVolume(s.step);
        EXPECT_EQ(CurrentVolume().master, s.master);
        EXPECT_EQ(CurrentVolume().muted, s.muted);
        EXPECT_EQ(CurrentVolume().music, 70) << "the keys change the master level alone";
        EXPECT_EQ(Strip(), s.shown);
        g_now += 100;
    }
    ASSERT_EQ(g_kept.size(), sizeof steps / sizeof steps[0]);
    EXPECT_EQ(g_kept.back().master, 10);
    EXPECT_FALSE(g_kept.back().muted);
}

TEST_F(VolumeKeysTest, ANoticeLastsItsMomentOverThePauseWhichThenShowsAgain) {
    StartVolume(VolumeLevels{}, nullptr);
    g_game.paused = true;
    EXPECT_EQ(Strip(), "PAUSED - press P");
    StepMasterVolume(-kVolumeStep);
    EXPECT_TRUE(StripOverlayChanged(g_game)) << "a frame must show the notice";
    EXPECT_EQ(Strip(), "VOLUME 90");
    // The notice still shows at an age of kStripNoticeMs - 1 and is gone at kStripNoticeMs
    // exactly.
    g_now += kStripNoticeMs - 1;
    EXPECT_EQ(Strip(), "VOLUME 90");
    g_now += 1;
    EXPECT_EQ(Strip(), "PAUSED - press P");
    g_game.paused = false;
    EXPECT_EQ(Strip(), "(the match's own)");
    ToggleMute();
    g_now += kStripNoticeMs;
    EXPECT_EQ(Strip(), "(the match's own)") << "nor does the notice come back";
    // Half the clock's 32-bit range later, the notice's age would be negative if it were compared
    // as a signed number, and an old notice would pass for a fresh one.
    g_now += 0x80000000u;
    EXPECT_EQ(Strip(), "(the match's own)");
}

} // namespace

namespace {

TEST_F(VolumeKeysTest, ThePauseNamesTheKeyThatEndsIt) {
    g_game.paused = true;
    struct Case {
        const char* name;
        const char* shown;
    };
    // The empty name comes right after F5, so it must bring back P and not leave the earlier name
    // standing.
    const Case cases[] = {{"F5", "PAUSED - press F5"},
                          {"", "PAUSED - press P"},
                          {nullptr, "PAUSED - press P"},
                          {"P", "PAUSED - press P"}};
    for (const Case& c : cases) {
        SetPauseKeyName(c.name);
        EXPECT_EQ(Strip(), c.shown);
    }
}

} // namespace
