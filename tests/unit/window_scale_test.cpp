// The desktop window's opening size: the largest whole multiple of 640 x 480 that a desktop's
// usable area holds with a window frame around it.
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

} // namespace
