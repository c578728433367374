// The desktop window's opening size: the picture at the largest whole multiple that the
// desktop's usable area holds together with the window manager's frame around it; and where
// the picture lands in a drawable of another size.
#pragma once

// Room a window manager's frame takes around the window, at most, on the desktops the game
// meets: a title bar and borders (a client-side frame's shadow included).
constexpr int kWindowFrameWidth = 16;
constexpr int kWindowFrameHeight = 48;

// The largest whole factor k >= 1 for which k * picture plus the frame fits area; 1 when not
// even one picture fits (the window then opens at the picture's size all the same).
int WholeScaleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The picture's area in a drawable, centred: the largest of the picture's shape that fits, or
// with wholeMultiples the largest whole multiple of the picture (the fitting one when not even
// one picture fits).
struct PictureTarget {
    int x, y, width, height;
};
PictureTarget FitPicture(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight,
                         bool wholeMultiples);
