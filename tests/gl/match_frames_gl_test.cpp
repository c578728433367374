// A match on the real media and Mesa, run by the game's own start-up and frame tick on a clock
// the test advances, with scripted input: the glide to kick-off, the wait, then play that
// drives round the field. After every frame the picture left on screen must be the one the
// frame's state draws afresh: a frame whose drawing was left out (nothing changed) leaves the
// right picture up. It must be the picture the plain order and state draw (the sky first,
// blending wherever an alpha mode asks, every texture minified linearly), to the bit: the
// game's own order and filters only save work. And the part of a whole sky sphere below the
// dome must never show. The test prints a digest of all pictures shown, which does not depend
// on how many threads llvmpipe rasterises with (LP_NUM_THREADS), nor on the build; the
// frame-cost page (docs/performance.md) names it, and the test fails when the page names
// another, so the page cannot go on naming a picture the game no longer draws.
#include "game/draw_order.h"
#include "game/game.h"
#include "game/match.h"
#include "game/scene.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/offscreen/gl_test_context.h"
#include "render/frame.h"
#include "shell/frame_steps_backend.h"
#include "shell/frame_tick.h"
#include "shell/win_main.h"
#include "tests/support/pixels_differing.h"
#include "tests/support/plain_scene_draw.h"
#include "tests/support/scene_hooks.h"
#include "tests/support/sky_left_out.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
constexpr int kWaitFrames = 200; // 6 s: the glide to kick-off and a settled wait
constexpr int kPlayFrames = 700; // 21 s of driving

uint32_t g_now = 5000;
uint32_t FakeNow() {
    return g_now;
}
constexpr ClockBackend kFakeClock{FakeNow};

// Into a buffer kept from frame to frame: a picture's worth allocated afresh four times a frame
// was most of what the test cost the kernel.
void ReadPicture(std::vector<uint8_t>& pixels) {
    pixels.resize(kWidth * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

enum class Afresh { AsTheGameDraws, Plainly, PlainlyWithTheSkyLeftOut };

// The frame's picture drawn afresh from the state as it is, as the frame tick draws it, or in
// the plain order and state, with the sky's left-out part put in right after the sky if asked.
void DrawPlainWithTheSkyLeftOut() {
    plain_scene::DrawScene(g_game, DrawSkyLeftOut);
}

const std::vector<uint8_t>& DrawAfresh(Afresh how, std::vector<uint8_t>& pixels) {
    switch (how) {
    case Afresh::AsTheGameDraws:
        DrawSceneFrame();
        break;
    case Afresh::Plainly:
        DrawFrame(SceneCamera(g_game), {plain_scene::DrawGameScene, DrawSceneStrip});
        break;
    case Afresh::PlainlyWithTheSkyLeftOut:
        DrawFrame(SceneCamera(g_game), {DrawPlainWithTheSkyLeftOut, DrawSceneStrip});
        break;
    }
    ReadPicture(pixels);
    return pixels;
}

int g_draws = 0;
// Drawn frames in which the field, the ball and the opponent all went before the sky.
int g_drawsWithAllAhead = 0;
void CountedDrawScene() {
    ++g_draws;
    static const int kLit[] = {kSlotField, kSlotBall, kSlotOpponent, kSlotCraftShadow,
                               kSlotBallShadow};
    g_drawsWithAllAhead += LitSlotsAheadOfSky(g_game, kLit, 5) == 3 ? 1 : 0;
    DrawScene();
}
constexpr FrameSteps kCountedDrawing{UpdateMatch, CountedDrawScene};

// The digests the frame-cost page names as the one this test prints, in its order.
std::vector<std::string> DigestsThePageNames() {
    const std::string phrase = "The digest of all 900 pictures that test prints is ";
    std::ifstream page(SKIMFLARE_SOURCE_DIR "/docs/performance.md");
    std::vector<std::string> named;
    std::string line;
    while (std::getline(page, line)) {
        const size_t at = line.find(phrase);
        if (at != std::string::npos) {
            named.push_back(line.substr(at + phrase.size(), 16));
        }
    }
    return named;
}

TEST(MatchFramesGlTest, EveryFrameShowsWhatItsStateDrawsAndNeverTheSkyBelowTheDome) {
    if (!GlTestContextOpen(kWidth, kHeight)) {
        GTEST_SKIP() << "no GL context (is DISPLAY set?)";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    scene_hooks::ReleaseScene(); // whatever an earlier test set up
    const ClockBackend* previousClock = SetClockBackend(&kFakeClock);
    SetFrameSteps(&kCountedDrawing);
    InitGame(); // the game's own start-up: GL state, light, camera, SetupScene
    ASSERT_EQ(g_game.models[kSlotSky].loaded, 1);
    ASSERT_EQ(g_game.models[kSlotField].loaded, 1);

    Game& game = g_game;
    g_playerInput.steer = 0.0f;
    g_playerInput.throttle = 0.25f; // standing still while waiting
    uint64_t digest = 14695981039346656037ull;
    int playingFrames = 0, playingFramesDrawn = 0;
    std::vector<uint8_t> shown, afresh;
    for (int frame = 0; frame < kWaitFrames + kPlayFrames; ++frame) {
        const int play = frame - kWaitFrames;
        // Space whenever the match waits once play has begun: after each goal too.
        g_playerInput.kick = (play >= 0 && game.matchState == kMatchWaiting);
        const bool playing = game.matchState == kMatchPlaying;
        if (play >= 0) {
            // Forward with a slow weave: into the walls, along them and past the goals.
            g_playerInput.steer = 0.6f * std::sin(play / 35.0f);
            g_playerInput.throttle = -1.0f;
        }
        g_now += 30;
        const int drawsBefore = g_draws;
        FrameTick();
        const bool drew = g_draws > drawsBefore;
        playingFrames += playing ? 1 : 0;
        playingFramesDrawn += (playing && drew) ? 1 : 0;
        ReadPicture(shown);
        ASSERT_EQ(RgbPixelsDiffering(shown, DrawAfresh(Afresh::AsTheGameDraws, afresh)), 0)
            << "frame " << frame << (drew ? " (drawn)" : " (drawing left out)");
        ASSERT_EQ(RgbPixelsDiffering(shown, DrawAfresh(Afresh::Plainly, afresh)), 0)
            << "frame " << frame << " differs from the plain order and state";
        ASSERT_EQ(RgbPixelsDiffering(shown, DrawAfresh(Afresh::PlainlyWithTheSkyLeftOut, afresh)),
                  0)
            << "the sky below the dome shows in frame " << frame;
        digest = Fnv1aDigest(digest, shown);
    }
    const int framesLeftOut = kWaitFrames + kPlayFrames - g_draws;
    EXPECT_GT(framesLeftOut, kWaitFrames / 2) << "the settled wait leaves its drawing out";
    EXPECT_GT(playingFrames, kPlayFrames / 2);
    EXPECT_EQ(playingFramesDrawn, playingFrames) << "in play every frame changes the picture";
    EXPECT_EQ(g_drawsWithAllAhead, g_draws)
        << "the field, ball and opponent cover the sky from wherever the match takes the eye";
    std::printf("frames drawn %d, left out %d, in play %d, digest of all pictures shown %016llx\n",
                g_draws, framesLeftOut, playingFrames, static_cast<unsigned long long>(digest));
    char printed[17];
    std::snprintf(printed, sizeof printed, "%016llx", static_cast<unsigned long long>(digest));
    EXPECT_EQ(DigestsThePageNames(), std::vector<std::string>{printed})
        << "docs/performance.md must name the digest of the pictures, once";
    SetFrameSteps(nullptr);
    SetClockBackend(previousClock);
    game.running = false;
    scene_hooks::ReleaseScene(); // the sound devices and speech InitGame opened
}

} // namespace
