// The game's draw order and texture filters on the real media and Mesa: from every goal mouth
// and along every wall (and from where a crash can push the eye), with the ball and the
// opponent in view, the game's frame is the plain order and state's frame to the bit, and the
// rules took effect: the sky's list does not blend, the field, ball and opponent go before the
// sky, and the sky's texture is minified as it is magnified while the field's is not. The
// comparison is shown to catch a filter that changes the picture.
#include "game/camera.h"
#include "game/draw_order.h"
#include "game/game.h"
#include "game/scene.h"
#include "hud/hud.h"
#include "platform/offscreen/gl_test_context.h"
#include "render/texture_cache.h"
#include "render/transform.h"
#include "shell/win_main.h"
#include "tests/support/plain_scene_draw.h"
#include "tests/support/scene_hooks.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const int kLit[] = {kSlotField, kSlotBall, kSlotOpponent, kSlotCraftShadow, kSlotBallShadow};

GLint MinFilterOf(uint32_t texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

class DrawOrderGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GlTestContextOpen(kWidth, kHeight)); }
    static void TearDownTestSuite() { GlTestContextClose(); }

    void SetUp() override {
        scene_hooks::ReleaseScene();
        hooks_ = std::make_unique<scene_hooks::Installed>(scene_hooks::Options{});
        InitGame();
        ASSERT_TRUE(scene_hooks::Boxes().empty()) << scene_hooks::Boxes().front();
    }
    void TearDown() override {
        scene_hooks::ReleaseScene();
        hooks_.reset();
    }

    // The eye at a place looking along a heading, with the ball ahead and a little left and the
    // opponent further ahead and a little right, their shadows under them.
    static void Look(Vec3 eye, float heading) {
        Game& game = g_game;
        const float s = std::sin(heading), c = std::cos(heading);
        game.eye = eye;
        game.lookAt = {eye.x + s, eye.y, eye.z + c};
        const Vec3 ball = {eye.x + 2.5f * s + 0.6f * c, 1.0f, eye.z + 2.5f * c - 0.6f * s};
        const Vec3 craft = {eye.x + 6.0f * s - 1.2f * c, 1.0f, eye.z + 6.0f * c + 1.2f * s};
        SetPosition(game.models[kSlotBall].transform, ball);
        SetPosition(game.models[kSlotBallShadow].transform, {ball.x, 0.1f, ball.z});
        SetTransform(game.models[kSlotOpponent].transform, {0.0f, heading + 2.0f, 0.0f}, craft);
        SetTransform(game.models[kSlotCraftShadow].transform, {0.0f, heading + 2.0f, 0.0f},
                     {craft.x, 0.05f, craft.z});
    }

    // The frame for the view as the frame tick draws it, through the scene draw given.
    static std::vector<uint8_t> Frame(bool plainly) {
        const Game& game = g_game;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        LookAt(game.eye, game.lookAt, game.up);
        glMatrixMode(GL_MODELVIEW);
        if (plainly) {
            plain_scene::DrawScene(game);
        } else {
            DrawScene();
        }
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        HudBlit(game.hud);
        std::vector<uint8_t> pixels(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static int PixelsDiffering() {
        const std::vector<uint8_t> game = Frame(false);
        const std::vector<uint8_t> plain = Frame(true);
        int differing = 0;
        for (std::size_t i = 0; i < game.size(); i += 3) {
            differing += std::memcmp(&game[i], &plain[i], 3) != 0;
        }
        return differing;
    }

    // Half a turn either side of the heading, in steps of 15 degrees.
    static void ExpectSamePicturesAround(Vec3 eye, float facing) {
        for (int step = -6; step <= 6; ++step) {
            const float heading = facing + step * 15.0f * 3.14159f / 180.0f;
            Look(eye, heading);
            SCOPED_TRACE(testing::Message() << "eye (" << eye.x << ", " << eye.y << ", " << eye.z
                                            << ") heading " << heading);
            ASSERT_EQ(LitSlotsAheadOfSky(g_game, kLit, 5), 3)
                << "the field, ball and opponent go before the sky";
            ASSERT_EQ(PixelsDiffering(), 0);
        }
    }

    std::unique_ptr<scene_hooks::Installed> hooks_;
};

TEST_F(DrawOrderGlTest, TheRulesTakeEffectOnTheGamesMedia) {
    const Game& game = g_game;
    EXPECT_FALSE(ModelBlends(game.models[kSlotSky])) << "the sky's texels are all opaque";
    EXPECT_TRUE(ModelBlends(game.models[kSlotBallShadow]));
    EXPECT_TRUE(ModelBlends(game.models[kSlotCraftShadow]));
    EXPECT_EQ(MinFilterOf(game.models[kSlotSky].textureId), GL_NEAREST);
    EXPECT_EQ(MinFilterOf(game.models[kSlotField].textureId), GL_LINEAR);
    EXPECT_EQ(MinFilterOf(game.models[kSlotBall].textureId), GL_LINEAR);
    // How far the figures are from the bounds they are held to.
    int width = 0, height = 0;
    ASSERT_TRUE(TextureSize(game.models[kSlotSky].textureId, &width, &height));
    const float sky =
        LargestTexelsPerPixel(game.models[kSlotSky], width, height, GameCameraReach());
    EXPECT_LT(sky, 0.7071f);
    EXPECT_GT(sky, 0.3f) << "the dome's texture is not far from being shrunk";
    ASSERT_TRUE(TextureSize(game.models[kSlotField].textureId, &width, &height));
    EXPECT_GT(LargestTexelsPerPixel(game.models[kSlotField], width, height, GameCameraReach()),
              1.0f);
}

TEST_F(DrawOrderGlTest, FromTheGoalMouthsThePictureIsThePlainOne) {
    for (float side : {-1.0f, 1.0f}) {
        for (float fromLine : {0.0f, 1.6f, 3.0f}) {
            for (float x = -1.6f; x <= 1.61f; x += 0.8f) {
                ExpectSamePicturesAround({x, kEyeHeight, side * (kFieldEdge - fromLine)},
                                         side > 0 ? 0.0f : 3.14159f);
            }
        }
    }
}

TEST_F(DrawOrderGlTest, AlongTheWallsAndPastTheClampThePictureIsThePlainOne) {
    const float along[] = {-kFieldEdge, -12.0f, 0.0f, 12.0f, kFieldEdge};
    for (float edge : {kFieldEdge, kEyeReach}) {
        for (float a : along) {
            ExpectSamePicturesAround({edge, kEyeHeight, a}, 3.14159f / 2.0f);
            ExpectSamePicturesAround({-edge, kEyeHeight, a}, -3.14159f / 2.0f);
            ExpectSamePicturesAround({a, kEyeHeight, edge}, 0.0f);
            ExpectSamePicturesAround({a, kEyeHeight, -edge}, 3.14159f);
        }
    }
}

// The comparison can fail: the field's texture is shrunk in the distance, so minifying it as
// it is magnified changes the picture; the rule leaves it alone for that reason.
TEST_F(DrawOrderGlTest, MinifyingTheFieldAsMagnifiedWouldChangeThePicture) {
    Look({0.0f, kEyeHeight, 20.0f}, 3.14159f);
    ASSERT_EQ(PixelsDiffering(), 0);
    MinifyAsMagnified(g_game.models[kSlotField].textureId);
    EXPECT_GT(PixelsDiffering(), 100);
}

// A texture the sky shares with a model that moves is left as it was: that model could bring
// it close enough to be shrunk.
TEST_F(DrawOrderGlTest, ASkyTextureSharedWithAMovingModelKeepsItsFilter) {
    Game& game = g_game;
    glBindTexture(GL_TEXTURE_2D, game.models[kSlotSky].textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const uint32_t ballTexture = game.models[kSlotBall].textureId;
    game.models[kSlotBall].textureId = game.models[kSlotSky].textureId;
    KeepEnlargedTexturesToOneFilter(game);
    EXPECT_EQ(MinFilterOf(game.models[kSlotSky].textureId), GL_LINEAR);
    game.models[kSlotBall].textureId = ballTexture;
    KeepEnlargedTexturesToOneFilter(game);
    EXPECT_EQ(MinFilterOf(game.models[kSlotSky].textureId), GL_NEAREST);
}

// GL may take a texture as shrunk from about 0.707 texels a pixel: a placed-once texture shown
// at 0.85 keeps the filter it has, one shown at no more than 0.69 is minified as magnified.
TEST_F(DrawOrderGlTest, ATextureShownAtOverHalfTheRootOfTwoTexelsAPixelKeepsItsFilter) {
    Game& game = g_game;
    Model& sky = game.models[kSlotSky];
    int width = 0, height = 0;
    ASSERT_TRUE(TextureSize(sky.textureId, &width, &height));
    const float base = LargestTexelsPerPixel(sky, width, height, GameCameraReach());
    ASSERT_GT(base, 0.0f);
    const std::vector<Vertex> original(sky.vertices, sky.vertices + sky.vertexCount);
    struct Case {
        float texelsPerPixel;
        GLint filter;
    };
    for (const Case& c : {Case{0.85f, GL_LINEAR}, Case{0.69f, GL_NEAREST}}) {
        // The texture's coordinates stretched: as many more texels over the same pixels.
        const float stretch = c.texelsPerPixel / base;
        for (uint32_t i = 0; i < sky.vertexCount; ++i) {
            sky.vertices[i].texCoord[0] = original[i].texCoord[0] * stretch;
            sky.vertices[i].texCoord[1] = original[i].texCoord[1] * stretch;
        }
        ASSERT_NEAR(LargestTexelsPerPixel(sky, width, height, GameCameraReach()), c.texelsPerPixel,
                    0.001f);
        glBindTexture(GL_TEXTURE_2D, sky.textureId);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        KeepEnlargedTexturesToOneFilter(game);
        EXPECT_EQ(MinFilterOf(sky.textureId), c.filter) << c.texelsPerPixel << " texels a pixel";
    }
    std::copy(original.begin(), original.end(), sky.vertices);
}

} // namespace
