/*
 * Keeps one SDL window and its GL context in two file-level pointers, filled on open and emptied
 * on close. The window pointer doubles as the open flag, so each failed step undoes the earlier
 * ones and leaves both null, and a later open starts afresh.
 */
#include "platform/offscreen/gl_test_context.h"

#include <SDL.h>

#include <cstdio>

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
} // namespace

bool GlTestContextOpen(int width, int height) {
    // A second open keeps the existing window, whatever size it asks for.
    if (g_window != nullptr) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "GL test context: %s\n", SDL_GetError());
        return false;
    }
    // SDL applies these while creating the window and context, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    g_window =
        SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (g_window == nullptr) {
        std::fprintf(stderr, "GL test context: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (g_context == nullptr) {
        std::fprintf(stderr, "GL test context: %s\n", SDL_GetError());
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    return true;
}

void GlTestContextClose() {
    if (g_context != nullptr) {
        SDL_GL_DeleteContext(g_context);
        g_context = nullptr;
    }
    // Quitting video only along with a window balances the one successful SDL_InitSubSystem; a
    // repeated close does nothing.
    if (g_window != nullptr) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
