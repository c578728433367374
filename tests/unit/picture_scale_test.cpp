// The CPU scaling of the 640 x 480 picture without a renderer: the picture's rows turned top
// down, 5-6-5 colours widened to the full 0..255, flat colours kept flat at every size, and
// sizes it cannot scale refused. tests/gl/picture_scale_gl_test compares it with the blit.
#include "platform/picture_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// In 5-6-5 red has the top five bits, green the middle six and blue the low five. Each field here
// is either full or zero, so it widens to exactly 255 or 0.
constexpr uint16_t kRed565 = 0xf800, kBlue565 = 0x001f, kWhite565 = 0xffff;

TEST(PictureScaleTest, TheSameSizeIsTheSourceTopRowFirst) {
    const int width = 9, height = 5;
    std::vector<uint16_t> bottomUp(width * height);
    for (int i = 0; i < width * height; ++i) {
        // The products pass 65535 and wrap in the cast, but an odd multiplier keeps all 45 values
        // distinct, so a pixel taken from the wrong place shows up.
        bottomUp[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 2749);
    }
    PictureScaler scaler;
    // The scaling call passes only a stride, so the sizes must come from the scaler; without a
    // successful setup there is nothing to go on with.
    ASSERT_TRUE(MakePictureScaler(scaler, width, height, width, height));
    // The expected colours have a zero top byte, so a pixel left at this fill cannot match.
    std::vector<uint32_t> out(width * height, 0xdeadbeef);
    ScalePicture565(scaler, bottomUp.data(), out.data(), width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For y = 0 this reads source row 4, which starts at index 36.
            const uint16_t p = bottomUp.at(static_cast<size_t>(height - 1 - y) * width + x);
            const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            // The high bits are repeated in the low ones: a red of 16 gives 128 | 4 = 132, and 31
            // gives 248 | 7 = 255.
            const uint32_t expected =
                (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
            EXPECT_EQ(out[static_cast<size_t>(y * width + x)], expected) << x << ", " << y;
        }
    }
}

TEST(PictureScaleTest, FlatColoursStayFlatAndTheBottomRowLandsAtTheBottom) {
    const int width = 64, height = 48;
    const struct {
        int width, height;
    } kSizes[] = {{64, 48}, {128, 96}, {144, 108}, {333, 250}, {1001, 751}};
    // Blue, with the bottom row red and the top row white.
    std::vector<uint16_t> bottomUp(width * height, kBlue565);
    for (int x = 0; x < width; ++x) {
        bottomUp[static_cast<size_t>(x)] = kRed565;
        bottomUp.at(static_cast<size_t>(height - 1) * width + x) = kWhite565;
    }
    for (const auto& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        PictureScaler scaler;
        ASSERT_TRUE(MakePictureScaler(scaler, width, height, size.width, size.height));
        const int stride = size.width + 3; // rows of the X server's image may be padded
        std::vector<uint32_t> out(static_cast<size_t>(stride) * size.height, 0xdeadbeef);
        ScalePicture565(scaler, bottomUp.data(), out.data(), stride);
        // This row lies far from the red and white edge rows, so it must be pure blue, while the
        // outermost rows must take on no blue from their neighbours.
        const int middle = size.height / 2;
        for (int x = 0; x < size.width; ++x) {
            EXPECT_EQ(out[static_cast<size_t>(x)], 0xffffffu);
            EXPECT_EQ(out[static_cast<size_t>(middle * stride + x)], 0x0000ffu);
            EXPECT_EQ(out[static_cast<size_t>((size.height - 1) * stride + x)], 0xff0000u);
        }
        EXPECT_EQ(out[static_cast<size_t>(size.width)], 0xdeadbeefu) << "wrote into the padding";
    }
}

TEST(PictureScaleTest, SizesItCannotScaleAreRefused) {
    // Each case spoils one argument; 5000 is positive, so checking for zero or negative sizes
    // alone would not refuse it.
    const struct {
        int sourceWidth, sourceHeight, outWidth, outHeight;
    } kCases[] = {{0, 480, 1280, 960},
                  {640, 0, 1280, 960},
                  {640, 480, 0, 960},
                  {640, 480, 1280, -1},
                  {5000, 480, 1280, 960}};
    for (const auto& c : kCases) {
        PictureScaler scaler;
        EXPECT_FALSE(
            MakePictureScaler(scaler, c.sourceWidth, c.sourceHeight, c.outWidth, c.outHeight))
            << c.sourceWidth << " x " << c.sourceHeight << " to " << c.outWidth << " x "
            << c.outHeight;
    }
}

} // namespace
