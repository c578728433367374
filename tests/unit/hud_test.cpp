// The HUD strip without GL: its raster position, the black strip, text drawn white on black
// into the top rows, clipping at the strip's edge, and clearing.
#include "hud/hud.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Text is drawn into the HUD's strip in memory and the bytes are read back, so no GL context is
// needed. HudStripTest makes a fresh 160 by 30 strip for each test and releases it afterwards; its
// helpers search the strip by row, by column or as a whole. Its tests are skipped without the
// font, while the raster and empty-strip tests need none.
constexpr int kWidth = 160;
constexpr int kHeight = 30;
// Three bytes a pixel give 480 bytes a row, a multiple of four, so the indexing needs no padding
// between rows.
constexpr int kRowBytes = kWidth * 3;

TEST(HudRasterTest, LowerLeftCornerInDeviceCoordinates) {
    struct Case {
        int32_t left, top, right, bottom;
        float x, y;
    };
    // On a 640 by 480 window x is left / 320 - 1 and y is 1 - bottom / 240: left 160 and bottom
    // 450 give -0.5 and -0.875.
    const Case cases[] = {
        {0, 450, 160, 480, -1.0f, -1.0f},
        {320, 0, 640, 240, 0.0f, 0.0f},
        {160, 420, 320, 450, -0.5f, -0.875f},
    };
    for (const Case& c : cases) {
        HudSurface hud = {};
        HudCreate(hud, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(hud.rasterX, c.x) << c.left << "," << c.bottom;
        EXPECT_EQ(hud.rasterY, c.y) << c.left << "," << c.bottom;
        HudRelease(hud);
    }
}

class HudStripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HudCreate(hud_, 0, 450, 160, 480);
        ASSERT_NE(hud_.bits, nullptr);
        ASSERT_NE(hud_.blank, nullptr);
        if (hud_.font == nullptr) {
            // Skipping here leaves out the test body, but TearDown still runs and releases the
            // strip.
            GTEST_SKIP() << "the HUD font is not installed";
        }
    }
    void TearDown() override { HudRelease(hud_); }

    // Strip coordinates: row 0 is the top row, stored last.
    const uint8_t* Pixel(int column, int row) const {
        // Row 0 starts at byte 29 * 480 = 13920 and row 29 at byte 0.
        return hud_.bits + (kHeight - 1 - row) * kRowBytes + column * 3;
    }
    // One channel is enough, because the text test checks that all three are equal.
    bool Lit(int column, int row) const { return Pixel(column, row)[0] != 0; }
    bool AnyLitInRows(int firstRow, int lastRow) const {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                if (Lit(column, row)) {
                    return true;
                }
            }
        }
        return false;
    }
    bool AnyLitInColumns(int firstColumn, int lastColumn) const {
        for (int row = 0; row < kHeight; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (Lit(column, row)) {
                    return true;
                }
            }
        }
        return false;
    }
    int WhitePixels() const {
        int count = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const uint8_t* p = hud_.bits + i * 3;
            // Full white only: a partly lit pixel counts for Lit but not here.
            count += (p[0] == 255 && p[1] == 255 && p[2] == 255) ? 1 : 0;
        }
        return count;
    }
    bool AllBlack() const {
        for (int i = 0; i < kRowBytes * kHeight; ++i) {
            if (hud_.bits[i] != 0) {
                return false;
            }
        }
        return true;
    }

    HudSurface hud_ = {};
};

TEST_F(HudStripTest, NewStripIsBlack) {
    EXPECT_TRUE(AllBlack());
    EXPECT_EQ(hud_.textColor, 0x00FFFFFFu);
    EXPECT_EQ(hud_.backColor, 0u);
}

TEST_F(HudStripTest, TextIsWhiteOnBlackFromTheTopLeftInTheTopRowsOnly) {
    HudClear(hud_);
    HudDrawText(hud_, "GAME OVER");
    EXPECT_EQ(std::string(hud_.text), "GAME OVER");
    EXPECT_GT(WhitePixels(), 50);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const uint8_t* p = hud_.bits + i * 3;
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << i << " is not grey";
    }
    EXPECT_TRUE(AnyLitInColumns(0, 8)) << "the text starts at the left edge";
    EXPECT_TRUE(AnyLitInRows(0, 8)) << "the text starts at the top";
    EXPECT_FALSE(AnyLitInRows(18, kHeight - 1)) << "one line of text: the bottom rows stay black";
    EXPECT_FALSE(AnyLitInColumns(110, kWidth - 1));
}

TEST_F(HudStripTest, WidestScoreLineFitsAndLongerTextIsCutAtTheEdge) {
    HudClear(hud_);
    HudDrawText(hud_, "RED: 10   BLUE: 10");
    EXPECT_TRUE(AnyLitInColumns(140, 155)) << "the line reaches across the strip";
    EXPECT_FALSE(AnyLitInColumns(kWidth - 2, kWidth - 1)) << "and is not cut off";

    HudClear(hud_);
    const std::string wide(200, 'W');
    HudDrawText(hud_, wide.c_str());
    EXPECT_TRUE(AnyLitInColumns(kWidth - 4, kWidth - 1));
    // 63 characters and the terminator fill 64 bytes; the other 137 letters are dropped.
    EXPECT_EQ(std::strlen(hud_.text), 63u) << "the remembered text is cut to its buffer";
}

TEST_F(HudStripTest, ClearMakesTheStripBlackAndWithoutItTheOldTailStays) {
    // There is no clear between the two texts. The short one ends before column 110, so anything
    // lit from 120 on is left from the first.
    HudDrawText(hud_, "RED: 10   BLUE: 10");
    HudDrawText(hud_, "GAME OVER");
    EXPECT_TRUE(AnyLitInColumns(120, 155)) << "the longer text's tail shows beyond the new one";
    HudClear(hud_);
    EXPECT_TRUE(AllBlack());
    HudDrawText(hud_, "GAME OVER");
    EXPECT_FALSE(AnyLitInColumns(120, 155));
}

TEST(HudWithoutPixelsTest, EmptyStripRemembersTextAndDrawsNothing) {
    HudSurface hud = {};
    // Left and right are both 10, so the width is zero.
    EXPECT_FALSE(HudCreate(hud, 10, 10, 10, 40));
    EXPECT_EQ(hud.bits, nullptr);
    HudClear(hud);
    HudDrawText(hud, "Press SPACE.");
    EXPECT_EQ(std::string(hud.text), "Press SPACE.");
    HudBlit(hud); // no pixels: no GL call at all, so no context is needed
    HudRelease(hud);
    // The second release must find nothing left to free; GameFixture also releases g_game's HUD
    // before every test.
    HudRelease(hud);
    EXPECT_EQ(hud.blank, nullptr);
}

TEST(HudWithoutPixelsTest, InvertedRectangleGivesNoPixels) {
    HudSurface hud = {};
    // Width and height are both negative, -160 and -30, and their product is positive, so a test
    // of the area alone would let this through.
    EXPECT_FALSE(HudCreate(hud, 160, 480, 0, 450));
    EXPECT_EQ(hud.bits, nullptr);
    HudRelease(hud);
}

} // namespace
