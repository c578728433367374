// The desktop window's opening size: the largest whole multiple of 640 x 480 that a desktop's
// usable area holds with a window frame around it; and the picture's area in a drawable,
// smooth or by whole multiples.
#include "platform/window_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowScaleTest, TheLargestWholeMultipleThatFitsWithItsFrame) {
    struct Case {
        int width, height; // the desktop's usable area
        int scale;
    };
    const Case cases[] = {
        {640, 480, 1},   // no room for a frame: the picture's own size all the same
        {1024, 768, 1},  // 1280 x 960 is too wide
        {1280, 720, 1},  // a panel-less 720p desktop
        {1920, 1080, 2}, // 1280 x 960 and a 48-pixel frame fit under 1080
        {1920, 1050, 2}, // a 30-pixel panel still leaves room
        {1920, 1008, 2}, // exactly 960 + 48 rows
        {1920, 1007, 1}, // one row short
        {1296, 1008, 2}, // exactly 1280 + 16 by 960 + 48
        {1295, 1008, 1}, // one column short
        {2560, 1440, 2}, // 1920 x 1440 needs the whole height and more
        {2560, 1392, 2}, // a panel off 1440 rows
        {3840, 2160, 4}, // 2560 x 1920 fits a 4K desktop
        {0, 0, 1},       // no usable area reported
        {-5, 700, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeScaleThatFits(c.width, c.height, 640, 480), c.scale)
            << c.width << " x " << c.height;
    }
}

TEST(WindowScaleTest, ThePictureFitsItsShapeOrItsWholeMultiples) {
    struct Case {
        int width, height; // the drawable
        bool wholeMultiples;
        PictureTarget target;
    };
    const Case cases[] = {
        {640, 480, false, {0, 0, 640, 480}},
        {640, 480, true, {0, 0, 640, 480}},
        {1280, 960, true, {0, 0, 1280, 960}},
        {1920, 1080, false, {240, 0, 1440, 1080}},
        {1920, 1080, true, {320, 60, 1280, 960}},
        {1280, 720, false, {160, 0, 960, 720}},
        {1280, 720, true, {320, 120, 640, 480}},
        {2560, 1440, true, {320, 0, 1920, 1440}},
        {1279, 959, true, {319, 239, 640, 480}},
        {800, 1000, false, {0, 200, 800, 600}},
        {800, 1000, true, {80, 260, 640, 480}},
        // Not even one picture fits: it is fitted, as the smooth picture is.
        {320, 240, true, {0, 0, 320, 240}},
        {639, 480, true, {0, 0, 639, 479}},
    };
    for (const Case& c : cases) {
        const PictureTarget t = FitPicture(c.width, c.height, 640, 480, c.wholeMultiples);
        EXPECT_EQ(t.x, c.target.x) << c.width << " x " << c.height << " " << c.wholeMultiples;
        EXPECT_EQ(t.y, c.target.y) << c.width << " x " << c.height << " " << c.wholeMultiples;
        EXPECT_EQ(t.width, c.target.width) << c.width << " x " << c.height;
        EXPECT_EQ(t.height, c.target.height) << c.width << " x " << c.height;
    }
}

} // namespace
