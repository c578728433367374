// Shared inside platform/ only: the window record behind a WindowHandle, and what the window's
// files (window, display mode, picture, messages) ask of one another.
#pragma once

#include "platform/picture_scale.h"
#include "platform/picture_size.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdint>
#include <vector>

struct WindowHandle {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    WindowProcedure procedure = nullptr;
    bool fullScreen = false;
    bool sharp = false;          // the scene is drawn at the drawable's resolution
    bool wholeMultiples = false; // the picture is scaled by whole multiples, unfiltered
    // The desktop window's size as the game last gave it, and the size the player chose for it
    // (0 x 0: the largest whole multiple of the picture that the desktop holds).
    int givenWidth = 0, givenHeight = 0;
    int chosenWidth = 0, chosenHeight = 0;
    int pictureWidth = kPictureWidth;
    int pictureHeight = kPictureHeight;
    // Off-screen picture, used only when the drawable is not the picture's size.
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    // On a software renderer, the off-screen picture is scaled by the game and put into the
    // window without a swap (platform/native/shm_picture); nullptr where the blit presents it.
    struct ShmPicture* shmPicture = nullptr;
    PictureScaler scaler;
    std::vector<uint16_t> readBack;
    // The drawable's size that a sharp frame was last prepared for.
    int drawableWidth = 0, drawableHeight = 0;
    // Where the picture lands in the drawable (letterboxed, aspect kept).
    int targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
};

// The SDL window of the handle, nullptr when none exists any more.
SDL_Window* WindowSdl(WindowHandle* window);

// The window last created, also after it was destroyed; nullptr before the first.
WindowHandle* WindowLastCreated();

// Starts SDL's video; false when there is no display to show the game on.
bool EnsureVideo();

// Takes the shown window to full screen (window_display_mode.cpp).
void EnterFullScreen(WindowHandle* window);

// The size a desktop window opens at: the size the player chose for it, else the picture times
// the largest whole factor that the desktop's usable area holds.
void DesktopWindowSize(const WindowHandle* window, int* width, int* height);

// Decides where frames are drawn: straight into the window when its drawable has the
// picture's size, else into an off-screen picture that WindowPresent scales to fit.
void UpdateRenderTarget(WindowHandle* window);

// Frees the off-screen picture, if there is one; its GL context must be current.
void ReleasePicture(WindowHandle* window);

// Moves the window to (x, y) and gives it the size given, with the picture on the screen
// scaled into it in the same batch of requests; false (nothing done) where the game does not
// put the picture itself (platform/native/shm_picture). For a window no manager places, going
// to or from full screen without a change of display mode.
bool PlaceWindowWithPicture(WindowHandle* window, int x, int y, int width, int height);
