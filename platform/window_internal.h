// Shared inside platform/ only: the SDL window behind a WindowHandle.
#pragma once

#include <SDL.h>

struct WindowHandle;

// The SDL window of the handle, nullptr when none exists any more.
SDL_Window* WindowSdl(WindowHandle* window);
