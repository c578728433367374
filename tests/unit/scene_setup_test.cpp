// Set-up without media: every model fails with a box of its own, set-up still goes through
// every later step, and the placements, start heading, first HUD line and spoken welcome are
// those of a set-up with media; the mixer's listener and range and the strip's place are set
// all the same.
#include "audio/mixer_state.h"
#include "audio/speech.h"
#include "game/game.h"
#include "game/scene.h"
#include "game_fixture.h"
#include "tests/backends/fake_speech.h"
#include "tests/support/scene_expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scene_expectations::kModelFiles;

class SceneSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetObjects(g_game);
        // Slots as a fresh process has them: the constructor leaves loaded to zero-filling.
        for (Model& model : g_game.models) {
            model.loaded = 0;
        }
        SpeechClose();
        FakeSpeechClearLines();
        scene_hooks::Options options;
        options.executablePath = kNoMediaBeside;
        options.speech = true;
        const scene_hooks::Installed noMedia(options);
        SetupScene();
    }
    void TearDown() override {
        SpeechClose();
        FakeSpeechClearLines();
        HudRelease(g_game.hud);
    }
};

TEST_F(SceneSetupTest, EveryModelIsTriedAndEveryPlacementMadeOnTheEmptySlots) {
    const std::vector<std::string>& boxes = scene_hooks::Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NE(boxes[i].find(kModelFiles[i].file), std::string::npos)
            << "box " << i << ": " << boxes[i];
        EXPECT_EQ(g_game.models[kModelFiles[i].slot].loaded, 0) << kModelFiles[i].file;
    }
    scene_expectations::ExpectSetUpPlacements(g_game);
}

TEST_F(SceneSetupTest, SoundsThatFailToLoadLeaveNegativeIndices) {
    for (int32_t index :
         {g_game.crashSound, g_game.shootSound, g_game.scoreSound, g_game.bounceSound}) {
        EXPECT_LT(index, 0);
    }
}

TEST_F(SceneSetupTest, TheMixerHearsFromTheCameraOutTo300UnitsAndTheStripSitsBottomLeft) {
    // Even without a sound device: the listener and the range are the mixer's from set-up on.
    const MixerState& m = Mixer();
    EXPECT_EQ(m.listenerEye, &g_game.eye);
    EXPECT_EQ(m.listenerLookAt, &g_game.lookAt);
    EXPECT_EQ(m.hearingRange, 300.0f);
    // The strip is the 160 x 30 rectangle in the bottom-left corner of the 640 x 480 picture.
    const HudSurface& hud = g_game.hud;
    EXPECT_EQ(hud.left, 0);
    EXPECT_EQ(hud.top, 450);
    EXPECT_EQ(hud.right, 160);
    EXPECT_EQ(hud.bottom, 480);
}

TEST_F(SceneSetupTest, TheWelcomeIsTheOnlyLineSpokenWithItsPauseBetweenTheSentences) {
    EXPECT_EQ(FakeSpeechLines(), std::vector<std::string>{scene_expectations::kWelcomeSsml});
}

} // namespace
