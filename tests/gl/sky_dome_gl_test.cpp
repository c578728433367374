// The sky dome stops below the horizon where nothing of it can be seen: from every place the
// craft can reach, looking every way it can look, the part of a whole sphere that the dome
// leaves out never reaches the screen. The test draws that left-out part in one flat colour
// between the sky and the field, on the real media, and compares each picture with the same
// view drawn without it: any pixel that differs is one the player would see change.
#include "common/vec3.h"
#include "game/camera.h"
#include "platform/offscreen/gl_test_context.h"
#include "platform/window.h"
#include "render/frame.h"
#include "render/model.h"
#include "render/texture_cache.h"
#include "render/transform.h"
#include "tests/support/pixels_differing.h"
#include "tests/support/sky_left_out.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The eye's height in play and the farthest the craft gets from the centre line.
constexpr float kEyeHeight = 1.0f;
constexpr float kFieldEdge = 24.6f;

void DrawModel(const Model& model) {
    glLoadMatrixf(model.transform.m);
    glBindTexture(GL_TEXTURE_2D, model.textureId);
    glCallList(model.displayList);
}

class SkyDomeGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        contextOpen_ = GlTestContextOpen(kWidth, kHeight);
        if (!contextOpen_) {
            return;
        }
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        SetUpFrameGl(WindowPictureArea(nullptr), kGameLens);
        TextureCacheInit();
        InitModel(sky_);
        InitModel(field_);
        LoadModel(sky_, "skyDome.a3f");
        LoadModel(field_, "checkField.a3f");
        loaded_ = sky_.loaded == 1 && field_.loaded == 1;
        // The scene's placements: uniform scales of 200 and 50 about the origin.
        SetScaledTransform(sky_.transform, {200.0f, 200.0f, 200.0f}, {}, {});
        SetScaledTransform(field_.transform, {50.0f, 50.0f, 50.0f}, {}, {});
    }
    static void TearDownTestSuite() {
        if (contextOpen_) {
            FreeModel(sky_);
            FreeModel(field_);
            TextureCacheClear();
            GlTestContextClose();
        }
    }
    void SetUp() override {
        if (!contextOpen_) {
            GTEST_SKIP() << "no GL context (is DISPLAY set?)";
        }
        ASSERT_TRUE(loaded_) << "the sky and field models load from the media folder";
    }

    // The frame as the game draws its sky and field, with or without the left-out part.
    static std::vector<uint8_t> Render(const Vec3& eye, float heading, bool withLeftOut) {
        const Vec3 lookAt{eye.x + std::sin(heading), eye.y, eye.z + std::cos(heading)};
        const Vec3 up{0.0f, 1.0f, 0.0f};
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        LookAt(eye, lookAt, up);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_LIGHTING);
        DrawModel(sky_);
        if (withLeftOut) {
            DrawSkyLeftOut();
        }
        glEnable(GL_LIGHTING);
        DrawModel(field_);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        std::vector<uint8_t> pixels(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Number of pixels the left-out part would change in this view.
    static int PixelsChanged(const Vec3& eye, float heading) {
        const std::vector<uint8_t> game = Render(eye, heading, false);
        return RgbPixelsDiffering(game, Render(eye, heading, true));
    }

    // Looks from eye over half a turn either side of the heading given, in steps.
    static void ExpectUnseenAround(const Vec3& eye, float facing) {
        for (int step = -12; step <= 12; ++step) {
            const float heading = facing + step * 7.5f * 3.14159f / 180.0f;
            ASSERT_EQ(PixelsChanged(eye, heading), 0)
                << "eye (" << eye.x << ", " << eye.y << ", " << eye.z << ") heading " << heading;
        }
    }

    static inline bool contextOpen_ = false;
    static inline bool loaded_ = false;
    static inline Model sky_{};
    static inline Model field_{};
};

// The deepest view of the sky: through a goal mouth, from right in front of it, where the
// goal's floor ends 1.5 behind the line and nothing stands below.
TEST_F(SkyDomeGlTest, NothingOfTheLeftOutPartShowsThroughTheGoalMouths) {
    for (float side : {-1.0f, 1.0f}) {
        for (float fromLine : {0.0f, 0.6f, 1.6f, 3.0f}) {
            for (float x = -1.6f; x <= 1.61f; x += 0.4f) {
                const Vec3 eye{x, kEyeHeight, side * (kFieldEdge - fromLine)};
                ExpectUnseenAround(eye, side > 0 ? 0.0f : 3.14159f);
            }
        }
    }
}

// Over the walls, which stand 0.2 below the eye: closest to a wall the view dips furthest.
TEST_F(SkyDomeGlTest, NothingOfTheLeftOutPartShowsOverTheWalls) {
    const float along[] = {-kFieldEdge, -12.0f, -5.0f, 5.0f, 12.0f, kFieldEdge};
    for (float a : along) {
        ExpectUnseenAround({kFieldEdge, kEyeHeight, a}, 3.14159f / 2.0f);
        ExpectUnseenAround({-kFieldEdge, kEyeHeight, a}, -3.14159f / 2.0f);
        ExpectUnseenAround({a, kEyeHeight, kFieldEdge}, 0.0f);
        ExpectUnseenAround({a, kEyeHeight, -kFieldEdge}, 3.14159f);
    }
}

// The check itself can fail: seen from far below the field the left-out part fills the view.
TEST_F(SkyDomeGlTest, TheLeftOutPartIsSeenWhereNothingCoversIt) {
    EXPECT_GT(PixelsChanged({0.0f, -150.0f, 0.0f}, 0.0f), kWidth * kHeight / 10);
}

} // namespace
