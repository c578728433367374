// The game's draw order and texture filters on the real media and Mesa: from every goal mouth
// and along every wall (and from where a crash can push the eye), with the ball and the
// opponent in view, the game's frame is the plain order and state's frame to the bit, and the
// rules took effect: the sky's list does not blend, the field, ball and opponent go before the
// sky, and the sky's texture is minified as it is magnified while the field's is not. The
// comparison is shown to catch a filter that changes the picture. Also at other sizes of the
// picture, drawn into a framebuffer of that size.
// The framebuffer calls are declared only with the prototypes asked for before any GL header.
#define GL_GLEXT_PROTOTYPES
#include "game/camera.h"
#include "game/draw_order.h"
#include "game/game.h"
#include "game/scene.h"
#include "platform/offscreen/gl_test_context.h"
#include "render/frame.h"
#include "render/texture_cache.h"
#include "render/transform.h"
#include "shell/win_main.h"
#include "tests/support/pixels_differing.h"
#include "tests/support/plain_scene_draw.h"
#include "tests/support/scene_hooks.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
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

    // The frame for the view as the frame tick draws it, through the scene draw given, into
    // the bound framebuffer's bottom-left width x height.
    static std::vector<uint8_t> Frame(bool plainly, int width = kWidth, int height = kHeight) {
        if (plainly) {
            DrawFrame(SceneCamera(g_game), {plain_scene::DrawGameScene, DrawSceneStrip});
        } else {
            DrawSceneFrame();
        }
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static int PixelsDiffering(int width = kWidth, int height = kHeight) {
        const std::vector<uint8_t> game = Frame(false, width, height);
        return RgbPixelsDiffering(game, Frame(true, width, height));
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

// A picture of another size to draw into: the scene drawn sharp at the drawable's size.
class PictureOfSize {
  public:
    PictureOfSize(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, width, height);
    }
    ~PictureOfSize() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &framebuffer_);
        glViewport(0, 0, kWidth, kHeight);
    }
    PictureOfSize(const PictureOfSize&) = delete;
    PictureOfSize& operator=(const PictureOfSize&) = delete;
    bool complete() const { return complete_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
    bool complete_ = false;
};

// Drawn sharp, the picture has the drawable's size, and a small window makes every texel of
// the sky smaller: the filters are decided for the picture's size, and the frame is the plain
// one to the bit at small sizes and large ones alike, from the goal mouths and the walls.
TEST_F(DrawOrderGlTest, AtEverySizeOfThePictureItIsThePlainOne) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{160, 120}, {213, 160}, {320, 240}, {427, 320}, {1280, 960}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        PictureOfSize picture(size.width, size.height);
        ASSERT_TRUE(picture.complete());
        KeepEnlargedTexturesToOneFilter(g_game, size.width, size.height);
        for (const Vec3 eye : {Vec3{0.0f, kEyeHeight, kFieldEdge},
                               Vec3{kEyeReach, kEyeHeight, 0.0f}, Vec3{0.0f, kEyeHeight, 0.0f}}) {
            for (int step = 0; step < 24; step += 3) {
                Look(eye, step * 15.0f * 3.14159f / 180.0f);
                SCOPED_TRACE(testing::Message()
                             << "eye (" << eye.x << ", " << eye.z << ") heading step " << step);
                ASSERT_EQ(PixelsDiffering(size.width, size.height), 0);
            }
        }
    }
    KeepEnlargedTexturesToOneFilter(g_game);
}

// The comparison catches the fault: in a 320 x 240 picture the sky is shrunk, and the filter
// decided for the 640 x 480 one changes its pixels.
TEST_F(DrawOrderGlTest, TheFilterOfTheFullSizePictureWouldChangeASmallOne) {
    PictureOfSize picture(320, 240);
    ASSERT_TRUE(picture.complete());
    KeepEnlargedTexturesToOneFilter(g_game);
    ASSERT_EQ(MinFilterOf(g_game.models[kSlotSky].textureId), GL_NEAREST);
    Look({0.0f, kEyeHeight, 0.0f}, 0.0f);
    EXPECT_GT(PixelsDiffering(320, 240), 1000);
    KeepEnlargedTexturesToOneFilter(g_game, 320, 240);
    EXPECT_EQ(MinFilterOf(g_game.models[kSlotSky].textureId), GL_LINEAR);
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
