// The floor of the frame-cost benchmark: the least a program can do to show frames the way the
// game does. A bare SDL2 window of 640 x 480 with the game's GL attributes (5-6-5 colour,
// 16-bit depth, double buffer, compatibility profile) and the game's software-renderer settings
// (one llvmpipe rasteriser thread), cleared and swapped every 30 ms, waiting for events in
// between. It uses nothing of the game but those two choices and the swap log, so what it costs
// is the window system's and the GL driver's share alone, paid the way the game pays it. Runs
// until killed or for the seconds given as first argument; a second argument WIDTHxHEIGHT
// makes the window that size instead (on a screen of that size, the floor of a sharp scene
// over the whole screen).

#include "platform/gl_attributes.h"
#include "platform/software_renderer.h"
#include "platform/swap_log.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr Uint32 kFrameMs = 30;

} // namespace

int main(int argc, char** argv) {
    const Uint32 runMs = argc > 1 ? static_cast<Uint32>(std::atoi(argv[1])) * 1000 : 0;
    int width = 640, height = 480;
    if (argc > 2 &&
        (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::fprintf(stderr, "frame floor: the size must read WIDTHxHEIGHT, not \"%s\"\n", argv[2]);
        return 2;
    }
    // Before the GL driver loads, as the game does it: a floor with llvmpipe's default thread
    // pool would cost more than the game pays for the same clear and swap.
    ChooseSoftwareRendererThreads();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SetGameGlAttributes();
    SDL_Window* window = SDL_CreateWindow("frame floor", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    if (window == nullptr) {
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return 1;
    }
    glClearColor(0.18f, 0.36f, 0.72f, 0.0f);
    const Uint32 start = SDL_GetTicks();
    Uint32 lastFrame = start - kFrameMs;
    bool quit = false;
    while (!quit && (runMs == 0 || SDL_GetTicks() - start < runMs)) {
        const Uint32 elapsed = SDL_GetTicks() - lastFrame;
        SDL_Event event;
        if (elapsed < kFrameMs &&
            SDL_WaitEventTimeout(&event, static_cast<int>(kFrameMs - elapsed)) != 0) {
            quit = event.type == SDL_QUIT;
            continue;
        }
        if (SDL_GetTicks() - lastFrame < kFrameMs) {
            continue;
        }
        lastFrame = SDL_GetTicks();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        SwapLogRecord();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
