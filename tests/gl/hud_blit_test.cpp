// The HUD strip drawn by real GL and read back: white text on black in the bottom-left
// 160 x 30 pixels, the rest of the frame untouched, and the GL state put back.
#include "hud/hud.h"
#include "platform/offscreen/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Blits the HUD strip with real GL over a frame cleared to blue and reads the back buffer, so a
// pixel's colour tells whether the strip covered it. The GL context is opened once for the suite
// and shared, while SetUp renews the viewport, matrices, clear and HUD surface for each test.
// State a test changes in the context therefore has to be undone by that test or renewed in SetUp.
// Without a context or the HUD's font the tests are skipped.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kStripWidth = 160;
constexpr int kStripHeight = 30;

// Three bytes without padding, so glReadPixels can write GL_RGB data straight into a vector of
// these.
struct Rgb {
    uint8_t r, g, b;
};

class HudBlitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { contextOpen_ = GlTestContextOpen(kWindowWidth, kWindowHeight); }
    static void TearDownTestSuite() { GlTestContextClose(); }

    void SetUp() override {
        if (!contextOpen_) {
            GTEST_SKIP() << "no GL context (is DISPLAY set?)";
        }
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Pure blue survives the 5-6-5 colour buffer exactly.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Left, top, right and bottom with y counted down from the top of the window: 480 - 450 =
        // 30 rows. GL counts rows up from the bottom, so in the pixels read back the strip is rows
        // 0 to 29.
        HudCreate(hud_, 0, 450, 160, 480);
        ASSERT_NE(hud_.bits, nullptr);
        if (hud_.font == nullptr) {
            GTEST_SKIP() << "the HUD font is not installed";
        }
    }
    // GoogleTest calls this after a skipped SetUp too, when hud_ may still be in its zeroed state.
    void TearDown() override { HudRelease(hud_); }

    // Rows from the bottom of the window, as GL reads them.
    static std::vector<Rgb> ReadBack() {
        std::vector<Rgb> pixels(kWindowWidth * kWindowHeight);
        glReadBuffer(GL_BACK);
        // Rows must follow each other without padding, as the size of the vector and the index y *
        // kWindowWidth + x assume.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static bool IsBlue(Rgb p) { return p.r == 0 && p.g == 0 && p.b == 255; }

    static inline bool contextOpen_ = false;
    HudSurface hud_ = {};
};

TEST_F(HudBlitTest, TextShowsUprightInTheBottomLeftStripAndNothingElseChanges) {
    HudClear(hud_);
    HudDrawText(hud_, "RED: 10   BLUE: 10");
    HudBlit(hud_);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<Rgb> pixels = ReadBack();

    int white = 0;
    int black = 0;
    int whiteInUpperHalf = 0;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const Rgb p = pixels[y * kWindowWidth + x];
            const bool inStrip = x < kStripWidth && y < kStripHeight;
            if (!inStrip) {
                ASSERT_TRUE(IsBlue(p)) << "outside the strip at " << x << "," << y;
                continue;
            }
            // Red and blue share their 5 bits in the 5-6-5 buffer: grey stays grey.
            ASSERT_EQ(p.r, p.b) << "grey levels only at " << x << "," << y;
            ASSERT_FALSE(IsBlue(p)) << "the strip is opaque at " << x << "," << y;
            if (p.r == 255 && p.g == 255 && p.b == 255) {
                ++white;
                // Row 0 is the lowest, so rows 15 to 29 are the strip's upper half; text drawn
                // upside down would gather its white below them.
                whiteInUpperHalf += y >= kStripHeight / 2 ? 1 : 0;
            } else if (p.r == 0 && p.g == 0 && p.b == 0) {
                ++black;
            }
        }
    }
    EXPECT_GT(white, 100);
    // More than 160 * 30 / 2 = 2400 black pixels.
    EXPECT_GT(black, kStripWidth * kStripHeight / 2) << "black around the letters";
    EXPECT_GT(whiteInUpperHalf, white / 2) << "the text hangs from the top edge: upright";
    // The strip's bottom rows hold no text.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < kStripWidth; ++x) {
            const Rgb p = pixels[y * kWindowWidth + x];
            EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0) << "row " << y << " column " << x;
        }
    }
}

TEST_F(HudBlitTest, BlitPutsTheEnablesBackAndLeavesTheProjectionMode) {
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The shift makes the matrix differ from the identity, so a blit that merely loaded the
    // identity afterwards would be caught. GL stores matrices by column, which puts the x shift in
    // element 12.
    glTranslatef(0.25f, 0.0f, 0.0f);
    HudDrawText(hud_, "Press SPACE.");
    HudBlit(hud_);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[12], 0.25f) << "the projection matrix is restored";
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    // Still in projection mode here, so this clears the shift; switching to the model view first
    // would leave it in place.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    const std::vector<Rgb> pixels = ReadBack();
    // Column 5, row 5 lies inside the strip: the blit covered the blue even with lighting, depth
    // test and texturing switched on beforehand.
    EXPECT_FALSE(IsBlue(pixels[5 * kWindowWidth + 5]));
}

TEST_F(HudBlitTest, StripWithoutPixelsDrawsNothing) {
    // A surface of its own with no area; hud_ is never blitted here, so the whole frame must keep
    // the blue of the clear.
    HudSurface empty = {};
    HudCreate(empty, 0, 0, 0, 0);
    HudBlit(empty);
    HudRelease(empty);
    const std::vector<Rgb> pixels = ReadBack();
    for (const Rgb& p : pixels) {
        ASSERT_TRUE(IsBlue(p));
    }
}

} // namespace
