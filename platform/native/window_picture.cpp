// The letterbox picture: frames drawn at 640 x 480 into the window or, when its drawable has
// another size, into an off-screen picture scaled to fit with its aspect kept, or drawn sharp
// straight into the picture's letterboxed area of the drawable; and the pointer mapped back
// into that picture.
#include "platform/window.h"

#include "platform/backend_slot.h"
#include "platform/native/shm_picture.h"
#include "platform/native/window_internal.h"
#include "platform/swap_log.h"
#include "platform/window_backend.h"
#include "platform/window_scale.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
};
FramebufferCalls g_fb{};

template <typename T> bool LoadCall(T& out, const char* name) {
    out = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
    return out != nullptr;
}

bool LoadFramebufferCalls() {
    return LoadCall(g_fb.genFramebuffers, "glGenFramebuffers") &&
           LoadCall(g_fb.bindFramebuffer, "glBindFramebuffer") &&
           LoadCall(g_fb.deleteFramebuffers, "glDeleteFramebuffers") &&
           LoadCall(g_fb.genRenderbuffers, "glGenRenderbuffers") &&
           LoadCall(g_fb.bindRenderbuffer, "glBindRenderbuffer") &&
           LoadCall(g_fb.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           LoadCall(g_fb.renderbufferStorage, "glRenderbufferStorage") &&
           LoadCall(g_fb.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           LoadCall(g_fb.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           LoadCall(g_fb.blitFramebuffer, "glBlitFramebuffer");
}

// Largest area of the picture's aspect that fits the drawable, centred (a whole multiple of it
// when the window scales by whole multiples).
void LetterboxTarget(WindowHandle* window, int drawableWidth, int drawableHeight) {
    const PictureTarget target = FitPicture(drawableWidth, drawableHeight, window->pictureWidth,
                                            window->pictureHeight, window->wholeMultiples);
    window->targetX = target.x;
    window->targetY = target.y;
    window->targetWidth = target.width;
    window->targetHeight = target.height;
}

// A sharp frame draws into the drawable's picture area only: the viewport is that area and
// the scissor keeps the game's clear inside it, so the bars stay black; they are cleared here,
// once for the back buffer about to be drawn. The HUD's pixels are zoomed by a whole factor.
void PrepareSharpFrame(WindowHandle* window) {
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glViewport(window->targetX, window->targetY, window->targetWidth, window->targetHeight);
    glScissor(window->targetX, window->targetY, window->targetWidth, window->targetHeight);
    glEnable(GL_SCISSOR_TEST);
    const int across = window->targetWidth / window->pictureWidth;
    const int down = window->targetHeight / window->pictureHeight;
    const auto zoom = static_cast<float>(std::max(1, std::min(across, down)));
    glPixelZoom(zoom, zoom);
}

} // namespace

PictureArea WindowPictureArea(const WindowHandle* window) {
    if (window == nullptr || !window->sharp || window->targetWidth <= 0) {
        const int w = window != nullptr ? window->pictureWidth : kPictureWidth;
        const int h = window != nullptr ? window->pictureHeight : kPictureHeight;
        return {0, 0, w, h};
    }
    return {window->targetX, window->targetY, window->targetWidth, window->targetHeight};
}

void WindowDrawableSize(const WindowHandle* window, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (window != nullptr && window->sdl != nullptr) {
        SDL_GL_GetDrawableSize(window->sdl, width, height);
    }
}

namespace {

// llvmpipe and softpipe draw on the CPU, where every pixel a shader touches costs the game's
// own time.
bool SoftwareRendererInUse() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr && (std::strstr(renderer, "llvmpipe") != nullptr ||
                                   std::strstr(renderer, "softpipe") != nullptr);
}

void ReleaseShmPicture(WindowHandle* window) {
    ShmPictureClose(window->shmPicture);
    window->shmPicture = nullptr;
}

// On a software renderer the game scales the picture itself: the blit would sample every
// pixel of the screen through a shader. Its arithmetic is the blit's, so the picture is the
// same (tests/gl/picture_scale_gl_test). Reopened when the picture's area changes size.
void ChooseScaledPresent(WindowHandle* window) {
    const int w = window->pictureWidth, h = window->pictureHeight;
    // The CPU scaler filters; whole multiples go through GL's unfiltered blit.
    if (!SoftwareRendererInUse() || window->wholeMultiples) {
        ReleaseShmPicture(window);
        return;
    }
    const PictureScaler& s = window->scaler;
    if (window->shmPicture != nullptr &&
        static_cast<int>(s.across.first.size()) == window->targetWidth &&
        static_cast<int>(s.down.first.size()) == window->targetHeight) {
        return;
    }
    ReleaseShmPicture(window);
    window->shmPicture = ShmPictureOpen(window->sdl, window->targetWidth, window->targetHeight);
    if (window->shmPicture == nullptr ||
        !MakePictureScaler(window->scaler, w, h, window->targetWidth, window->targetHeight)) {
        ReleaseShmPicture(window);
        return;
    }
    window->readBack.resize(static_cast<size_t>(w) * h);
}

} // namespace

// Without a window manager the server moves and sizes the window the moment it is asked, and
// as the window has no background it leaves the old pixels where they land: the old picture
// would stay in the display's corner until the next frame is put, some tens of milliseconds
// later. So the picture on the screen is scaled to the new size first and put right after
// the move, the server handling both before it looks at another client.
bool PlaceWindowWithPicture(WindowHandle* window, int x, int y, int width, int height) {
    if (window == nullptr || window->gl == nullptr || window->sharp || window->wholeMultiples ||
        width <= 0 || height <= 0 || !SoftwareRendererInUse()) {
        return false;
    }
    const int w = window->pictureWidth, h = window->pictureHeight;
    const PictureTarget target = FitPicture(width, height, w, h, false);
    PictureScaler scaler;
    if (!MakePictureScaler(scaler, w, h, target.width, target.height)) {
        return false;
    }
    // Closing an image gives the window back its empty background, so the old one goes first.
    ReleaseShmPicture(window);
    ShmPicture* picture = ShmPictureOpen(window->sdl, target.width, target.height);
    if (picture == nullptr) {
        return false;
    }
    // The last frame is in the off-screen picture when there is one, else in the window's back
    // buffer: a software renderer copies that to the window at a swap and keeps it (its front
    // buffer reads back black).
    if (window->framebuffer != 0) {
        g_fb.bindFramebuffer(GL_READ_FRAMEBUFFER, window->framebuffer);
    }
    window->readBack.resize(static_cast<size_t>(w) * h);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, window->readBack.data());
    ScalePicture565(scaler, window->readBack.data(), ShmPicturePixels(picture),
                    ShmPictureStride(picture));
    ShmPictureMoveWindow(picture, x, y, width, height);
    ShmPicturePut(picture, target.x, height - target.y - target.height, width, height);
    window->shmPicture = picture;
    window->scaler = std::move(scaler);
    return true;
}

void ReleasePicture(WindowHandle* window) {
    ReleaseShmPicture(window);
    if (window->framebuffer == 0) {
        return;
    }
    g_fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    g_fb.deleteFramebuffers(1, &window->framebuffer);
    g_fb.deleteRenderbuffers(1, &window->colorBuffer);
    g_fb.deleteRenderbuffers(1, &window->depthBuffer);
    window->framebuffer = window->colorBuffer = window->depthBuffer = 0;
}

void UpdateRenderTarget(WindowHandle* window) {
    if (window->gl == nullptr) {
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window->sdl, &drawableWidth, &drawableHeight);
    const int w = window->pictureWidth, h = window->pictureHeight;
    if (window->sharp) {
        if (drawableWidth <= 0 || drawableHeight <= 0) {
            return;
        }
        if (drawableWidth != window->drawableWidth || drawableHeight != window->drawableHeight) {
            // A software driver learns of the drawable's new size only at a swap, and the
            // next frame would be drawn at the old one: a black frame is shown first.
            if (window->drawableWidth != 0) {
                glDisable(GL_SCISSOR_TEST);
                GLfloat clearColor[4];
                glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
                SDL_GL_SwapWindow(window->sdl);
            }
            window->drawableWidth = drawableWidth;
            window->drawableHeight = drawableHeight;
        }
        LetterboxTarget(window, drawableWidth, drawableHeight);
        PrepareSharpFrame(window);
        return;
    }
    if (drawableWidth == w && drawableHeight == h) {
        ReleasePicture(window);
        window->targetX = window->targetY = 0;
        window->targetWidth = w;
        window->targetHeight = h;
        return;
    }
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        return;
    }
    LetterboxTarget(window, drawableWidth, drawableHeight);
    // Kept for the present, which fills the bars round a picture it puts itself.
    window->drawableWidth = drawableWidth;
    window->drawableHeight = drawableHeight;
    if (window->framebuffer != 0) {
        ChooseScaledPresent(window);
        return;
    }
    if (g_fb.genFramebuffers == nullptr && !LoadFramebufferCalls()) {
        return;
    }
    g_fb.genFramebuffers(1, &window->framebuffer);
    g_fb.genRenderbuffers(1, &window->colorBuffer);
    g_fb.genRenderbuffers(1, &window->depthBuffer);
    g_fb.bindFramebuffer(GL_FRAMEBUFFER, window->framebuffer);
    g_fb.bindRenderbuffer(GL_RENDERBUFFER, window->colorBuffer);
    g_fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGB565, w, h);
    g_fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 window->colorBuffer);
    g_fb.bindRenderbuffer(GL_RENDERBUFFER, window->depthBuffer);
    g_fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    g_fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                 window->depthBuffer);
    if (g_fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ReleasePicture(window);
        return;
    }
    ChooseScaledPresent(window);
}

namespace {

void PresentOnScreen(WindowHandle* window) {
    if (window == nullptr || window->gl == nullptr) {
        return;
    }
    if (window->shmPicture != nullptr) {
        // The picture is read back as it is stored, 5-6-5, which the driver copies unconverted.
        glReadPixels(0, 0, window->pictureWidth, window->pictureHeight, GL_RGB,
                     GL_UNSIGNED_SHORT_5_6_5, window->readBack.data());
        ScalePicture565(window->scaler, window->readBack.data(),
                        ShmPicturePixels(window->shmPicture), ShmPictureStride(window->shmPicture));
        const int topY = window->drawableHeight - window->targetY - window->targetHeight;
        ShmPicturePut(window->shmPicture, window->targetX, topY, window->drawableWidth,
                      window->drawableHeight);
        SwapLogRecord();
    } else if (window->framebuffer != 0) {
        GLfloat clearColor[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        g_fb.bindFramebuffer(GL_READ_FRAMEBUFFER, window->framebuffer);
        g_fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        g_fb.blitFramebuffer(0, 0, window->pictureWidth, window->pictureHeight, window->targetX,
                             window->targetY, window->targetX + window->targetWidth,
                             window->targetY + window->targetHeight, GL_COLOR_BUFFER_BIT,
                             window->wholeMultiples ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(window->sdl);
        SwapLogRecord();
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        g_fb.bindFramebuffer(GL_FRAMEBUFFER, window->framebuffer);
    } else {
        SDL_GL_SwapWindow(window->sdl);
        SwapLogRecord();
    }
    UpdateRenderTarget(window);
}

void PointerOnScreen(WindowHandle* window, int* x, int* y) {
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    if (window == nullptr || window->sdl == nullptr || window->targetWidth <= 0 ||
        window->targetHeight <= 0) {
        *x = wx;
        *y = wy;
        return;
    }
    // Window units to drawable pixels (HiDPI), then into the letterboxed picture.
    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    SDL_GetWindowSize(window->sdl, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window->sdl, &drawableWidth, &drawableHeight);
    const double px = static_cast<double>(wx) * drawableWidth / (windowWidth > 0 ? windowWidth : 1);
    const double py =
        static_cast<double>(wy) * drawableHeight / (windowHeight > 0 ? windowHeight : 1);
    const int pictureX =
        static_cast<int>((px - window->targetX) * window->pictureWidth / window->targetWidth);
    const int pictureY =
        static_cast<int>((py - window->targetY) * window->pictureHeight / window->targetHeight);
    // A pointer in the bars beside or above the picture is on the picture's nearest edge, so
    // every position the game sees lies inside its 640 x 480 window.
    *x = std::clamp(pictureX, 0, window->pictureWidth - 1);
    *y = std::clamp(pictureY, 0, window->pictureHeight - 1);
}

const WindowBackend kScreen{PresentOnScreen, PointerOnScreen};
BackendSlot<WindowBackend> g_backend{kScreen};

const WindowBackend& Backend() {
    return g_backend.Current();
}

} // namespace

const WindowBackend* SetWindowBackend(const WindowBackend* backend) {
    return g_backend.Set(backend);
}

void WindowPresent(WindowHandle* window) {
    Backend().present(window);
}

void WindowCursorPosition(WindowHandle* window, int* x, int* y) {
    Backend().cursorPosition(window, x, y);
}
