#include "platform/window.h"

#include "platform/gl_attributes.h"
#include "platform/keymap.h"
#include "platform/software_renderer.h"
#include "platform/swap_log.h"
#include "platform/window_internal.h"
#include "platform/window_manager.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <deque>

struct WindowHandle {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    WindowProcedure procedure = nullptr;
    bool fullScreen = false;
    int pictureWidth = 640;
    int pictureHeight = 480;
    // Off-screen picture, used only when the drawable is not the picture's size.
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    // Where the picture lands in the drawable (letterboxed, aspect kept).
    int targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
};

namespace {

WindowHandle* g_mainWindow = nullptr;
std::deque<Message> g_posted;
SDL_DisplayMode g_savedMode{};
SDL_DisplayMode g_gameMode{};
bool g_haveGameMode = false;
CursorSource g_cursorSource = nullptr;
PresentObserver g_presentObserver = nullptr;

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

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    // Before any window: the GL driver is loaded with the first window made for GL.
    ChooseSoftwareRendererThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // With no display SDL falls back to a driver that shows nothing, and the game would play
    // on unseen; that counts as no display unless the driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                 SDL_strcmp(driver, "dummy") == 0);
    if (invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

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

void ReleasePicture(WindowHandle* window) {
    if (window->framebuffer == 0) {
        return;
    }
    g_fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    g_fb.deleteFramebuffers(1, &window->framebuffer);
    g_fb.deleteRenderbuffers(1, &window->colorBuffer);
    g_fb.deleteRenderbuffers(1, &window->depthBuffer);
    window->framebuffer = window->colorBuffer = window->depthBuffer = 0;
}

// Decides where frames are drawn: straight into the window when its drawable has the
// picture's size, else into an off-screen picture that WindowPresent scales to fit.
void UpdateRenderTarget(WindowHandle* window) {
    if (window->gl == nullptr) {
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window->sdl, &drawableWidth, &drawableHeight);
    const int w = window->pictureWidth, h = window->pictureHeight;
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
    // Largest size of the picture's aspect that fits: compare w/h with drawable w/h.
    if (static_cast<long>(drawableWidth) * h <= static_cast<long>(drawableHeight) * w) {
        window->targetWidth = drawableWidth;
        window->targetHeight = static_cast<int>(static_cast<long>(drawableWidth) * h / w);
    } else {
        window->targetHeight = drawableHeight;
        window->targetWidth = static_cast<int>(static_cast<long>(drawableHeight) * w / h);
    }
    window->targetX = (drawableWidth - window->targetWidth) / 2;
    window->targetY = (drawableHeight - window->targetHeight) / 2;
    if (window->framebuffer != 0) {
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
    }
}

// The first character of UTF-8 text; 0 for none or a broken sequence.
uint32_t FirstCharacter(const char* text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    if (b[0] < 0x80) {
        return b[0];
    }
    int more = 0;
    uint32_t c = 0;
    if ((b[0] & 0xE0) == 0xC0) {
        more = 1;
        c = b[0] & 0x1Fu;
    } else if ((b[0] & 0xF0) == 0xE0) {
        more = 2;
        c = b[0] & 0x0Fu;
    } else if ((b[0] & 0xF8) == 0xF0) {
        more = 3;
        c = b[0] & 0x07u;
    } else {
        return 0;
    }
    for (int i = 1; i <= more; ++i) {
        if ((b[i] & 0xC0) != 0x80) {
            return 0;
        }
        c = c << 6 | (b[i] & 0x3Fu);
    }
    return c;
}

// What a key typed comes as text right behind its key-down event, with Shift, AltGr and dead
// keys of the layout applied (Shift and "," type "?" on a French keyboard). Takes that text
// when it is next in the queue; text anywhere else belongs to another key.
bool TakeTypedText(uint32_t* character) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT) {
        return false;
    }
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    *character = FirstCharacter(next.text.text);
    return true;
}

bool TranslateEvent(const SDL_Event& event, Message* out) {
    *out = Message{};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int scancode = event.key.keysym.scancode;
        const int keycode = event.key.keysym.sym;
        const uint32_t virtualKey = VirtualKeyFromKey(scancode, keycode);
        if (virtualKey == 0) {
            return false;
        }
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
        if (alt) {
            out->message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        } else {
            out->message = down ? WM_KEYDOWN : WM_KEYUP;
        }
        out->wParam = virtualKey;
        // Bit 30 marks an auto-repeated key-down, bit 29 a key pressed with Alt.
        out->lParam = (event.key.repeat ? (1L << 30) : 0) | (alt ? (1L << 29) : 0) | 1;
        if (down) {
            uint32_t typed = 0;
            if (!TakeTypedText(&typed)) {
                const bool shifted = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                typed = CharacterFromKey(scancode, keycode, shifted);
            }
            out->character = typed;
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        out->message = WM_MOUSEMOVE;
        out->lParam = (event.motion.x & 0xFFFF) | ((event.motion.y & 0xFFFF) << 16);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
            out->message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            out->message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        } else {
            return false;
        }
        return true;
    }
    case SDL_QUIT:
        out->message = WM_CLOSE;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            out->message = WM_CLOSE;
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            out->message = WM_PAINT;
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (g_mainWindow != nullptr) {
                UpdateRenderTarget(g_mainWindow);
            }
            out->message = WM_SIZE;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Moves and sizes the window over the whole display; a request that changes nothing is not
// made, since SDL waits for the window manager to carry out every move and resize.
void CoverDisplay(WindowHandle* window) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    if (x != bounds.x || y != bounds.y) {
        SDL_SetWindowPosition(window->sdl, bounds.x, bounds.y);
    }
    if (w != bounds.w || h != bounds.h) {
        SDL_SetWindowSize(window->sdl, bounds.w, bounds.h);
    }
}

bool DisplayShowsMode(const SDL_DisplayMode& mode) {
    SDL_DisplayMode current{};
    return SDL_GetCurrentDisplayMode(0, &current) == 0 && current.w == mode.w &&
           current.h == mode.h && current.format == mode.format &&
           current.refresh_rate == mode.refresh_rate;
}

// Takes the window to full screen, in the game's mode when the display has one of the
// picture's size. SDL asks the window manager for full screen and waits up to 100 ms for it
// to act; on an X server that no manager runs nobody ever acts. There a borderless window
// over the whole display already is full screen, so the request is left out whenever it
// would change nothing else: the display shows the game's mode already, or no such mode
// exists. A real mode switch still goes through SDL.
void EnterFullScreen(WindowHandle* window) {
    const bool managed = WindowManagerAnswers(window->sdl);
    if (g_haveGameMode && g_gameMode.w == window->pictureWidth &&
        g_gameMode.h == window->pictureHeight) {
        if (!managed && DisplayShowsMode(g_gameMode)) {
            CoverDisplay(window);
        } else {
            SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN);
        }
        return;
    }
    // No mode of the picture's size: cover the whole display at its own mode, and let the
    // presenter scale the picture into it.
    CoverDisplay(window);
    if (managed) {
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

} // namespace

SDL_Window* WindowSdl(WindowHandle* window) {
    return window != nullptr ? window->sdl : nullptr;
}

void DisplaySaveCurrentMode() {
    if (EnsureVideo()) {
        SDL_GetCurrentDisplayMode(0, &g_savedMode);
    }
}

bool DisplayChangeMode(int width, int height, int bitsPerPixel) {
    if (!EnsureVideo()) {
        return false;
    }
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    wanted.format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_GetClosestDisplayMode(0, &wanted, &g_gameMode) == nullptr) {
        g_haveGameMode = false;
        return false;
    }
    g_haveGameMode = true;
    return true;
}

void DisplayRestoreMode() {
    if (g_mainWindow != nullptr && g_mainWindow->sdl != nullptr && g_mainWindow->fullScreen) {
        SDL_SetWindowFullscreen(g_mainWindow->sdl, 0);
        g_mainWindow->fullScreen = false;
    }
}

WindowHandle* WindowCreate(const char* text, int width, int height, bool fullScreen,
                           WindowProcedure procedure) {
    if (!EnsureVideo()) {
        return nullptr;
    }
    // The visual is chosen when the window is made, so the GL pixel format is asked for here.
    SetGameGlAttributes();

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    SDL_Window* sdl = SDL_CreateWindow(text, 0, 0, width, height, flags);
    if (sdl == nullptr) {
        return nullptr;
    }
    if (fullScreen && g_haveGameMode) {
        SDL_SetWindowDisplayMode(sdl, &g_gameMode);
    }
    auto* window = new WindowHandle;
    window->sdl = sdl;
    window->procedure = procedure;
    window->fullScreen = fullScreen;
    window->pictureWidth = width;
    window->pictureHeight = height;
    g_mainWindow = window;
    return window;
}

bool WindowCreateGlContext(WindowHandle* window) {
    window->gl = SDL_GL_CreateContext(window->sdl);
    if (window->gl == nullptr) {
        return false;
    }
    if (SDL_GL_MakeCurrent(window->sdl, window->gl) != 0) {
        return false;
    }
    UpdateRenderTarget(window);
    return true;
}

void WindowDeleteGlContext(WindowHandle* window) {
    if (window == nullptr || window->gl == nullptr) {
        return;
    }
    ReleasePicture(window);
    SDL_GL_MakeCurrent(window->sdl, nullptr);
    SDL_GL_DeleteContext(window->gl);
    window->gl = nullptr;
}

bool WindowHasGlContext(const WindowHandle* window) {
    return window != nullptr && window->gl != nullptr;
}

void WindowShow(WindowHandle* window) {
    SDL_ShowWindow(window->sdl);
    if (window->fullScreen) {
        EnterFullScreen(window);
    }
    SDL_RaiseWindow(window->sdl);
    SDL_SetWindowInputFocus(window->sdl);
    UpdateRenderTarget(window);
}

void WindowSetIcon(WindowHandle* window, const WindowIconImage& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba), image.size, image.size,
                                           32, image.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window->sdl, surface);
        SDL_FreeSurface(surface);
    }
}

void WindowShowCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WindowDestroy(WindowHandle* window) {
    if (window == nullptr || window->sdl == nullptr) {
        return;
    }
    SendWindowMessage(window, WM_DESTROY, 0, 0);
    WindowDeleteGlContext(window);
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
}

void WindowPresent(WindowHandle* window) {
    if (g_presentObserver != nullptr) {
        g_presentObserver(window);
    }
    if (window == nullptr || window->gl == nullptr) {
        return;
    }
    if (window->framebuffer != 0) {
        GLfloat clearColor[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        g_fb.bindFramebuffer(GL_READ_FRAMEBUFFER, window->framebuffer);
        g_fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        g_fb.blitFramebuffer(0, 0, window->pictureWidth, window->pictureHeight, window->targetX,
                             window->targetY, window->targetX + window->targetWidth,
                             window->targetY + window->targetHeight, GL_COLOR_BUFFER_BIT,
                             GL_LINEAR);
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

void WindowCursorPosition(WindowHandle* window, int* x, int* y) {
    if (g_cursorSource != nullptr) {
        g_cursorSource(x, y);
        return;
    }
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

WindowHandle* WindowMain() {
    return (g_mainWindow != nullptr && g_mainWindow->sdl != nullptr) ? g_mainWindow : nullptr;
}

bool PeekWindowMessage(Message* out, uint32_t maxWaitMs) {
    if (!g_posted.empty()) {
        *out = g_posted.front();
        g_posted.pop_front();
        return true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (TranslateEvent(event, out)) {
            return true;
        }
    }
    if (maxWaitMs > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(maxWaitMs)) != 0) {
        return TranslateEvent(event, out);
    }
    return false;
}

void TranslateWindowMessage(const Message& message) {
    if (message.character == 0) {
        return;
    }
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        Message typed{};
        typed.message = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        typed.wParam = message.character;
        typed.lParam = message.lParam;
        typed.character = message.character;
        g_posted.push_back(typed);
    }
}

intptr_t DispatchWindowMessage(WindowHandle* window, const Message& message) {
    return SendWindowMessage(window, message.message, message.wParam, message.lParam);
}

intptr_t SendWindowMessage(WindowHandle* window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    if (window == nullptr || window->procedure == nullptr) {
        return DefaultWindowProcedure(window, message, wParam, lParam);
    }
    return window->procedure(window, message, wParam, lParam);
}

intptr_t DefaultWindowProcedure(WindowHandle* window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) {
        WindowDestroy(window);
    }
    return 0;
}

void PostQuitMessage(int exitCode) {
    Message quit{};
    quit.message = WM_QUIT;
    quit.wParam = static_cast<uintptr_t>(exitCode);
    g_posted.push_back(quit);
}

void PostWindowMessage(const Message& message) {
    g_posted.push_back(message);
}

void InjectKey(const InjectedKey& key) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    SDL_Event event{};
    event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = key.repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key.scancode);
    event.key.keysym.sym = key.keycode;
    event.key.keysym.mod =
        static_cast<Uint16>((key.alt ? KMOD_LALT : 0) | (key.shift ? KMOD_LSHIFT : 0));
    SDL_PushEvent(&event);
    if (key.down && key.text != nullptr) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, key.text, sizeof text.text.text);
        SDL_PushEvent(&text);
    }
}

void InjectKeyEvent(int scancode, bool down, bool alt, bool shift, bool repeat) {
    // No label and no text: the key is named and types by its position.
    InjectedKey key{};
    key.scancode = scancode;
    key.keycode = 0;
    key.down = down;
    key.alt = alt;
    key.shift = shift;
    key.repeat = repeat;
    InjectKey(key);
}

PresentObserver SetPresentObserver(PresentObserver observer) {
    PresentObserver previous = g_presentObserver;
    g_presentObserver = observer;
    return previous;
}

CursorSource SetCursorSource(CursorSource source) {
    CursorSource previous = g_cursorSource;
    g_cursorSource = source;
    return previous;
}
