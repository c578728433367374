/*
 * Reports the colour depth of display 0's desktop, or -1 while SDL video is down.
 */
#include "platform/display_depth.h"

#include <SDL.h>

int DesktopBitsPerPixel() {
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return -1;
    }
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}
