// The alpha rules by mode number over single pixels, at the edges where they switch.
#include "render/alpha_rule.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Rgb = std::array<uint8_t, 3>;
using Rgba = std::array<uint8_t, 4>;

Rgba Texel(int32_t mode, Rgb pixel) {
    Rgba out{};
    ApplyAlphaRule(pixel.data(), 1, mode, out.data());
    return out;
}

TEST(AlphaRuleTest, PixelsPerMode) {
    struct Case {
        int32_t mode;
        Rgb pixel;
        Rgba texel;
    };
    const Case cases[] = {
        {0, {10, 20, 30}, {10, 20, 30, 255}},
        {0, {0, 0, 0}, {0, 0, 0, 255}},
        // Luminance: the channel mean, truncated.
        {1, {255, 255, 254}, {255, 255, 254, 254}},
        {1, {1, 1, 0}, {1, 1, 0, 0}},
        {1, {0, 0, 0}, {0, 0, 0, 0}},
        // Inverse luminance over black: white vanishes, black stays opaque.
        {2, {255, 255, 255}, {0, 0, 0, 0}},
        {2, {0, 0, 0}, {0, 0, 0, 255}},
        {2, {90, 30, 0}, {0, 0, 0, 215}},
        // Only exact black is masked by mode 3, only exact white by mode 4.
        {3, {0, 0, 0}, {0, 0, 0, 0}},
        {3, {0, 0, 1}, {0, 0, 1, 255}},
        {4, {255, 255, 255}, {255, 255, 255, 0}},
        {4, {255, 255, 254}, {255, 255, 254, 255}},
        {4, {0, 0, 0}, {0, 0, 0, 255}},
        // Modes 5 to 7 take the alpha from red, green and blue.
        {5, {12, 34, 56}, {12, 34, 56, 12}},
        {6, {12, 34, 56}, {12, 34, 56, 34}},
        {7, {12, 34, 56}, {12, 34, 56, 56}},
        // Mode 8: strongly red pixels vanish, red strictly above 128.
        {8, {255, 0, 0}, {255, 0, 0, 0}},
        {8, {129, 0, 0}, {129, 0, 0, 0}},
        {8, {128, 0, 0}, {128, 0, 0, 255}},
        {8, {200, 40, 20}, {200, 40, 20, 0}},
        {8, {200, 50, 20}, {200, 50, 20, 255}},
        {8, {0, 0, 0}, {0, 0, 0, 255}},
        // Modes without a rule of their own are opaque.
        {9, {0, 0, 0}, {0, 0, 0, 255}},
        {10, {255, 255, 255}, {255, 255, 255, 255}},
        {-1, {7, 8, 9}, {7, 8, 9, 255}},
        {11, {0, 0, 0}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texel(c.mode, c.pixel), c.texel)
            << "mode " << c.mode << " pixel " << int(c.pixel[0]) << "," << int(c.pixel[1]) << ","
            << int(c.pixel[2]);
    }
}

TEST(AlphaRuleTest, EveryPixelOfARowIsConvertedInPlaceOrder) {
    const uint8_t rgb[] = {0, 0, 0, 255, 255, 255, 9, 9, 9};
    uint8_t rgba[12] = {};
    ApplyAlphaRule(rgb, 3, 3, rgba);
    const uint8_t expected[] = {0, 0, 0, 0, 255, 255, 255, 255, 9, 9, 9, 255};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(rgba[i], expected[i]) << "byte " << i;
    }
}

// Rows of every length up to a few blocks, in every mode, give each pixel the texel it gets
// alone, in its place: nothing read or written past either row (the sanitizer builds check
// the exact-size buffers), no pixel taken from its neighbour.
TEST(AlphaRuleTest, RowsOfAnyLengthGiveEachPixelItsOwnTexel) {
    for (int32_t mode = 0; mode <= 9; ++mode) {
        for (std::size_t length = 0; length <= 13; ++length) {
            std::vector<uint8_t> rgb(3 * length);
            for (std::size_t i = 0; i < rgb.size(); ++i) {
                rgb[i] = static_cast<uint8_t>(i * 97 + 13 * (i / 3) + mode);
            }
            std::vector<uint8_t> rgba(4 * length, 0xA5);
            ApplyAlphaRule(rgb.data(), length, mode, rgba.data());
            for (std::size_t p = 0; p < length; ++p) {
                const Rgba alone = Texel(mode, {rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]});
                const Rgba inRow = {rgba[4 * p], rgba[4 * p + 1], rgba[4 * p + 2], rgba[4 * p + 3]};
                EXPECT_EQ(inRow, alone)
                    << "mode " << mode << " length " << length << " pixel " << p;
            }
        }
    }
}

} // namespace
