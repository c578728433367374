// The scaled picture handed to the X server through shared memory: on a software renderer
// the game scales it itself (platform/picture_scale) and puts it straight into the window,
// instead of having the renderer sample every pixel of a large screen through a shader.
#pragma once

#include <SDL.h>

#include <cstdint>

struct ShmPicture;

// An image of the given size for the window, in 0x00RRGGBB pixels; nullptr where the window
// is not an X11 one, its visual is not 24-bit true colour, or the server cannot share memory
// with the game (a remote display).
ShmPicture* ShmPictureOpen(SDL_Window* window, int width, int height);

// Frees the image and its shared memory; nullptr is allowed.
void ShmPictureClose(ShmPicture* picture);

// Where to write the next picture: waits until the server has read the last one.
uint32_t* ShmPicturePixels(ShmPicture* picture);

// Pixels from one row of ShmPicturePixels to the next.
int ShmPictureStride(const ShmPicture* picture);

// Asks the server to move the window to (x, y) of its parent and give it the size given. The
// request is sent with the next ShmPicturePut, and the server carries out both together.
void ShmPictureMoveWindow(ShmPicture* picture, int x, int y, int width, int height);

// Puts the picture at (x, y) of the window, top-left origin, and fills the rest of a
// drawable of the given size black.
void ShmPicturePut(ShmPicture* picture, int x, int y, int drawableWidth, int drawableHeight);
