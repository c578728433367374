/*
 * Divides the area left inside the frame by the picture size on each axis; the tighter axis
 * decides.
 */
#include "platform/window_scale.h"

int WholeScaleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return 1;
    }
    const int across = (areaWidth - kWindowFrameWidth) / pictureWidth;
    const int down = (areaHeight - kWindowFrameHeight) / pictureHeight;
    // For a 1920x1080 area and 320x240 picture, 1904/320 gives 5 and 1032/240 gives 4, so 4.
    const int scale = across < down ? across : down;
    return scale > 1 ? scale : 1;
}
