/*
 * Hands out SDL's latest error text for this thread; SDL owns the string.
 */
#include "platform/last_error.h"

#include <SDL.h>

const char* PlatformLastError() {
    return SDL_GetError();
}
