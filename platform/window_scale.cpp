/*
 * Integer arithmetic sizes the picture as a whole factor for a desktop area, or as a centred
 * rectangle within a drawable.
 */
#include "platform/window_scale.h"

#include <algorithm>

int WholeScaleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return 1;
    }
    // For a 640 x 480 picture, a 1920 x 1000 area gives 2 across but (1000 - 48) / 480 = 1 down,
    // so the scale is 1.
    const int across = (areaWidth - kWindowFrameWidth) / pictureWidth;
    const int down = (areaHeight - kWindowFrameHeight) / pictureHeight;
    const int scale = across < down ? across : down;
    return scale > 1 ? scale : 1;
}

PictureTarget FitPicture(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight,
                         bool wholeMultiples) {
    const int w = pictureWidth, h = pictureHeight;
    PictureTarget target{};
    const int multiple = w > 0 && h > 0 ? std::min(drawableWidth / w, drawableHeight / h) : 0;
    // A drawable smaller than the picture either way makes multiple 0, which falls through to the
    // fitting size.
    if (wholeMultiples && multiple >= 1) {
        target.width = w * multiple;
        target.height = h * multiple;
    } else if (static_cast<long>(drawableWidth) * h <= static_cast<long>(drawableHeight) * w) {
        target.width = drawableWidth;
        target.height = static_cast<int>(static_cast<long>(drawableWidth) * h / w);
    } else {
        // The height limits here: 640 x 480 in 1920 x 1080 becomes 1440 x 1080, with x at 240.
        target.height = drawableHeight;
        target.width = static_cast<int>(static_cast<long>(drawableHeight) * w / h);
    }
    target.x = (drawableWidth - target.width) / 2;
    target.y = (drawableHeight - target.height) / 2;
    return target;
}
