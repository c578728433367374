// The game's own scaling of the 640 x 480 picture (platform/picture_scale) against the
// renderer's linear blit it stands in for, on the same 5-6-5 picture: the same picture to the
// bit at whole multiples and on the screens players have; elsewhere within two steps of 255,
// where the renderer's float coordinates round a weight the other way.
#include "platform/offscreen/gl_test_context.h"
#include "platform/picture_scale.h"
#include "platform/picture_size.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Fills an off-screen 5-6-5 framebuffer with one generated picture, then for each target size lets
// GL blit it linearly and the game's scaler scale the same pixels, and compares red, green and
// blue. The GL entry points are looked up once per suite, after the context opens, and kept in
// static state that the helpers share; without them the test is skipped. Make leaves its new
// framebuffer bound, so the source is drawn straight after it is made and must be bound again for
// reading once a target exists.
struct Calls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
};

// T is deduced from the field, so the compiler cannot tell when a name goes with the wrong one:
// the two Gen functions, for example, have the same signature.
template <typename T> void Load(T& out, const char* name) {
    out = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

// Plain GL names with no destructor: whoever calls Make must pass the result to Free while the
// context is still open.
struct Framebuffer {
    GLuint framebuffer = 0, color = 0;
};

class PictureScaleGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        open_ = GlTestContextOpen(kPictureWidth, kPictureHeight);
        if (open_) {
            Load(gl_.genFramebuffers, "glGenFramebuffers");
            Load(gl_.bindFramebuffer, "glBindFramebuffer");
            Load(gl_.deleteFramebuffers, "glDeleteFramebuffers");
            Load(gl_.genRenderbuffers, "glGenRenderbuffers");
            Load(gl_.bindRenderbuffer, "glBindRenderbuffer");
            Load(gl_.deleteRenderbuffers, "glDeleteRenderbuffers");
            Load(gl_.renderbufferStorage, "glRenderbufferStorage");
            Load(gl_.framebufferRenderbuffer, "glFramebufferRenderbuffer");
            Load(gl_.blitFramebuffer, "glBlitFramebuffer");
        }
    }
    static void TearDownTestSuite() { GlTestContextClose(); }
    void SetUp() override {
        // Tested before each test body, because with no context the pointers in gl_ are still null
        // and Make would call through them.
        if (!open_ || gl_.blitFramebuffer == nullptr) {
            GTEST_SKIP() << "no GL context with framebuffer objects (is DISPLAY set?)";
        }
    }

    static Framebuffer Make(GLenum format, int width, int height) {
        Framebuffer f;
        gl_.genFramebuffers(1, &f.framebuffer);
        gl_.genRenderbuffers(1, &f.color);
        // GL_FRAMEBUFFER binds for both drawing and reading, so whatever is drawn or read next
        // uses this framebuffer.
        gl_.bindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
        gl_.bindRenderbuffer(GL_RENDERBUFFER, f.color);
        gl_.renderbufferStorage(GL_RENDERBUFFER, format, width, height);
        gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.color);
        return f;
    }
    static void Free(Framebuffer& f) {
        // Goes back to the default framebuffer first, so nothing being deleted is still bound as a
        // framebuffer.
        gl_.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.deleteFramebuffers(1, &f.framebuffer);
        gl_.deleteRenderbuffers(1, &f.color);
    }

    // A 5-6-5 picture of smooth gradients with hard edges and noise in it, the kinds of detail
    // a frame of the game has, drawn into an off-screen picture as the game's frame is.
    static std::vector<uint16_t> Picture() {
        std::vector<uint16_t> pixels(static_cast<size_t>(kPictureWidth) * kPictureHeight);
        // The fixed seed gives the same noise on every run, so a difference can be reproduced.
        std::mt19937 random(29);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                uint16_t p = 0;
                if (x < 160) {
                    // Red rises with x, green with y, and blue flips between 0 and 31 in diagonal
                    // stripes 40 pixels wide. At (100, 240) red is 3100 / 319 = 9, green 15120 /
                    // 479 = 31 and blue 340 / 40 % 2 = 0, which packs to 0x4BE0.
                    p = static_cast<uint16_t>((x * 31 / 319) << 11 | (y * 63 / 479) << 5 |
                                              ((x + y) / 40 % 2) * 31);
                } else {
                    p = static_cast<uint16_t>(random());
                }
                pixels[static_cast<size_t>(y) * kPictureWidth + x] = p;
            }
        }
        return pixels;
    }

    static inline bool open_ = false;
    static inline Calls gl_{};
};

// Returns a signed int so that the caller can subtract two channels: 3 - 5 in uint32_t would wrap
// round.
int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

TEST_F(PictureScaleGlTest, MatchesTheLinearBlitWithinOneStep) {
    const std::vector<uint16_t> picture = Picture();
    Framebuffer source = Make(GL_RGB565, kPictureWidth, kPictureHeight);
    glViewport(0, 0, kPictureWidth, kPictureHeight);
    // Dithering could alter the 5-6-5 values on their way into the framebuffer.
    glDisable(GL_DITHER);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With both matrices at identity, (-1, -1) is the viewport's lower left corner, so the array's
    // first row becomes the bottom row.
    glRasterPos2f(-1.0f, -1.0f);
    glPixelZoom(1.0f, 1.0f);
    glDrawPixels(kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, picture.data());
    std::vector<uint16_t> readBack(picture.size());
    glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 readBack.data());
    // The scaler reads the array and the blit reads the framebuffer; only if the two are equal do
    // both start from the same picture.
    ASSERT_EQ(readBack, picture) << "the 5-6-5 picture did not survive the round trip";

    // Twice, three and four times the picture; its area on 1920 x 1080 and 3840 x 2160
    // screens and in a maximised window on 1920 x 1080; small and odd sizes.
    const struct {
        // worst is the largest difference allowed in a colour channel, in steps of 255; 0 demands
        // equality to the bit.
        int width, height, worst;
    } kSizes[] = {{1280, 960, 0},  {1920, 1440, 0}, {2560, 1920, 0}, {1440, 1080, 0},
                  {2880, 2160, 0}, {1408, 1056, 0}, {800, 600, 0},   {1000, 750, 0},
                  {2840, 2130, 2}, {333, 250, 2},   {961, 721, 2}};
    for (const auto& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        Framebuffer target = Make(GL_RGBA8, size.width, size.height);
        // Make has just bound the target for reading as well, so the source has to be put back
        // before the blit.
        gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
        gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
        gl_.blitFramebuffer(0, 0, kPictureWidth, kPictureHeight, 0, 0, size.width, size.height,
                            GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
        std::vector<uint32_t> blit(static_cast<size_t>(size.width) * size.height);
        // A row of four-byte pixels is a multiple of 4 at any width, so even the 333-wide picture
        // is read without padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, size.width, size.height, GL_BGRA, GL_UNSIGNED_BYTE, blit.data());
        Free(target);

        PictureScaler scaler;
        ASSERT_TRUE(
            MakePictureScaler(scaler, kPictureWidth, kPictureHeight, size.width, size.height));
        std::vector<uint32_t> scaled(blit.size());
        ScalePicture565(scaler, picture.data(), scaled.data(), size.width);

        int worst = 0;
        long off = 0;
        for (int y = 0; y < size.height; ++y) {
            // The blit's rows run bottom up, the scaled picture's top down.
            const uint32_t* blitRow =
                blit.data() + static_cast<size_t>(size.height - 1 - y) * size.width;
            const uint32_t* scaledRow = scaled.data() + static_cast<size_t>(y) * size.width;
            for (int x = 0; x < size.width; ++x) {
                // Blue, green and red of a BGRA pixel on a little-endian machine; the alpha byte
                // at shift 24 is not compared.
                for (int shift : {0, 8, 16}) {
                    const int d =
                        std::abs(Channel(blitRow[x], shift) - Channel(scaledRow[x], shift));
                    worst = std::max(worst, d);
                    // Counts channels, not pixels, so one pixel can add up to three; it only
                    // informs the failure message.
                    off += d != 0 ? 1 : 0;
                }
            }
        }
        EXPECT_LE(worst, size.worst) << off << " colour channels differ";
    }
    Free(source);
}

} // namespace
