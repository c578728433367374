#include "platform/native/shm_picture.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(SDL_VIDEO_DRIVER_X11)

struct ShmPicture {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    // A put the server may still be reading from the shared memory.
    bool putPending = false;
    // Where the bars were last filled: the picture's place and the drawable's size.
    int barsAt[4] = {-1, -1, -1, -1};
};

namespace {

bool g_attachFailed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
    g_attachFailed = true;
    return 0;
}

// Attaches the segment on the server side, where a server on another machine refuses it.
bool AttachSegment(ShmPicture* p) {
    XSync(p->display, False);
    g_attachFailed = false;
    auto* previous = XSetErrorHandler(NoteAttachFailure);
    const bool sent = XShmAttach(p->display, &p->segment) != 0;
    XSync(p->display, False);
    XSetErrorHandler(previous);
    return sent && !g_attachFailed;
}

// shmat answers (void*) -1 when it fails.
bool Mapped(const char* address) {
    return address != nullptr && reinterpret_cast<std::intptr_t>(address) != -1;
}

bool TrueColour24(const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    return attributes.depth == 24 && visual != nullptr && visual->red_mask == 0xff0000 &&
           visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff;
}

} // namespace

ShmPicture* ShmPictureOpen(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XShmQueryExtension(display) == 0 ||
        XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
        !TrueColour24(attributes)) {
        return nullptr;
    }
    auto* p = new (std::nothrow) ShmPicture;
    if (p == nullptr) {
        return nullptr;
    }
    p->display = display;
    p->window = info.info.x11.window;
    p->image = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &p->segment,
                               static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (p->image == nullptr || p->image->bits_per_pixel != 32 || p->image->byte_order != LSBFirst) {
        ShmPictureClose(p);
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(p->image->bytes_per_line) * p->image->height;
    p->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (p->segment.shmid < 0) {
        ShmPictureClose(p);
        return nullptr;
    }
    p->segment.shmaddr = static_cast<char*>(shmat(p->segment.shmid, nullptr, 0));
    p->image->data = p->segment.shmaddr;
    p->segment.readOnly = False;
    p->attached = Mapped(p->segment.shmaddr) && AttachSegment(p);
    // Marked for removal at once: the memory goes when both sides have let go of it, also
    // when the game is killed.
    shmctl(p->segment.shmid, IPC_RMID, nullptr);
    if (!p->attached) {
        ShmPictureClose(p);
        return nullptr;
    }
    p->gc = XCreateGC(display, p->window, 0, nullptr);
    XSetForeground(display, p->gc, 0);
    // The server paints what an expose uncovers black itself, so the bars are filled once
    // and the game's redraw after an expose puts only the picture back.
    XSetWindowBackground(display, p->window, 0);
    return p;
}

void ShmPictureClose(ShmPicture* p) {
    if (p == nullptr) {
        return;
    }
    if (p->gc != nullptr) {
        // A swapped GL frame covers the whole window again; no background flashes under it.
        XSetWindowBackgroundPixmap(p->display, p->window, None);
    }
    if (p->attached) {
        XShmDetach(p->display, &p->segment);
        XSync(p->display, False);
    }
    if (p->gc != nullptr) {
        XFreeGC(p->display, p->gc);
    }
    if (p->image != nullptr) {
        p->image->data = nullptr;
        XDestroyImage(p->image);
    }
    if (Mapped(p->segment.shmaddr)) {
        shmdt(p->segment.shmaddr);
    }
    delete p;
}

uint32_t* ShmPicturePixels(ShmPicture* p) {
    if (p->putPending) {
        // The server copies out of the shared memory while it handles the put; the round trip
        // says it has, so the next picture cannot tear the last one.
        XSync(p->display, False);
        p->putPending = false;
    }
    return reinterpret_cast<uint32_t*>(p->image->data);
}

int ShmPictureStride(const ShmPicture* p) {
    return p->image->bytes_per_line / 4;
}

void ShmPictureMoveWindow(ShmPicture* p, int x, int y, int width, int height) {
    XMoveResizeWindow(p->display, p->window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
}

void ShmPicturePut(ShmPicture* p, int x, int y, int drawableWidth, int drawableHeight) {
    const int w = p->image->width, h = p->image->height;
    // The bars round the picture: at most two of these are not empty.
    const int below = y + h, right = x + w;
    const int bars[4][4] = {{0, 0, drawableWidth, y},
                            {0, below, drawableWidth, drawableHeight - below},
                            {0, y, x, h},
                            {right, y, drawableWidth - right, h}};
    XRectangle shown[4];
    int count = 0;
    for (const auto& bar : bars) {
        if (bar[2] > 0 && bar[3] > 0) {
            shown[count++] = {static_cast<short>(bar[0]), static_cast<short>(bar[1]),
                              static_cast<unsigned short>(bar[2]),
                              static_cast<unsigned short>(bar[3])};
        }
    }
    const int at[4] = {x, y, drawableWidth, drawableHeight};
    if (count > 0 && !std::equal(at, at + 4, p->barsAt)) {
        XFillRectangles(p->display, p->window, p->gc, shown, count);
    }
    std::copy(at, at + 4, p->barsAt);
    XShmPutImage(p->display, p->window, p->gc, p->image, 0, 0, x, y, static_cast<unsigned>(w),
                 static_cast<unsigned>(h), False);
    XFlush(p->display);
    p->putPending = true;
}

#else

struct ShmPicture {};

ShmPicture* ShmPictureOpen(SDL_Window*, int, int) {
    return nullptr;
}
void ShmPictureClose(ShmPicture*) {}
uint32_t* ShmPicturePixels(ShmPicture*) {
    return nullptr;
}
int ShmPictureStride(const ShmPicture*) {
    return 0;
}
void ShmPictureMoveWindow(ShmPicture*, int, int, int, int) {}
void ShmPicturePut(ShmPicture*, int, int, int, int) {}

#endif
