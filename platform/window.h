// The game's one window: the display mode, the window (borderless over the display in full
// screen, a desktop window otherwise) with its GL context, the presenting of each frame, the
// pointer and the window procedure's message pump.
#pragma once

#include "platform/messages.h"

#include <cstdint>

struct WindowHandle;

using WindowProcedure = intptr_t (*)(WindowHandle* window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

struct WindowIconImage {
    int size; // width and height in pixels
    const uint8_t* rgba;
};

// Opens the display the environment names (SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY); false
// when none opens, or only one that shows nothing.
bool DisplayOpen();

// Which display DisplayOpen tries, in words for the line the game prints when it fails
// ("tried the X display ":5"", "neither DISPLAY nor WAYLAND_DISPLAY is set"). Writes at most
// size bytes.
void DisplayTried(char* out, int size);

// The display mode in force before any change, remembered for the restore.
void DisplaySaveCurrentMode();

// Full screen from now on keeps the display's own mode and shows the picture scaled into it
// between bars, as where the display has no mode of the picture's size.
void DisplayKeepDesktopMode();

// Checks that a width x height mode exists (asking for bitsPerPixel where the display offers
// it) and makes it the mode the window will take in full screen. False when refused.
bool DisplayChangeMode(int width, int height, int bitsPerPixel);

// Puts the display back as it was (the window leaves full screen).
void DisplayRestoreMode();

// Names the desktop entry the window belongs to (its ID, as in ID.desktop): X11's WM_CLASS and
// Wayland's app_id, by which docks and shells match the window to its launcher. A class that
// the environment already names (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins. Only
// before the first window.
void SetDesktopEntryId(const char* id);

// Before the first window, for a game that draws its scene sharp (WindowDrawSharp): where the
// software renderer (llvmpipe) would take longer than the game's pace with one thread over the
// picture's area of the desktop, asks it for more (platform/software_renderer). LP_NUM_THREADS
// in the environment still wins; without this call every window draws with one thread.
void DisplayPrepareSharpScene();

// Creates the hidden window of a width x height picture, with the given procedure receiving its
// messages: in full screen borderless at the display's corner, else a decorated, resizable
// desktop window that the window manager places, opening at the largest whole multiple of the
// picture that the desktop's usable area holds. nullptr on failure.
WindowHandle* WindowCreate(const char* text, int width, int height, bool fullScreen,
                           WindowProcedure procedure);

// Draws the scene at the drawable's own resolution instead of the picture's: the frame's
// viewport is the letterboxed picture area of the drawable (WindowPictureArea), and the HUD's
// pixels are zoomed by the largest whole factor that fits it. Before the GL context is made.
void WindowDrawSharp(WindowHandle* window, bool sharp);

// Scales the picture to the largest whole multiple of its size that fits, unfiltered, with bars
// around it (true), instead of filtered to the largest size that keeps its shape (false, the
// default). With a sharp scene, keeps its area of the drawable a whole multiple.
void WindowScaleByWholeMultiples(WindowHandle* window, bool wholeMultiples);

// The desktop window's size from now on, when it opens and when it leaves full screen, as the
// player chose it; 0 x 0 goes back to the largest whole multiple the desktop holds. A desktop
// window takes it at once.
void WindowSetDesktopSize(WindowHandle* window, int width, int height);

// The desktop window's size now, when the player made it other than the size the game last
// gave it. False in full screen, when it is unchanged, and when the size given was more than
// the desktop holds (the window manager cut it down).
bool WindowDesktopSizeChanged(WindowHandle* window, int* width, int* height);

// Where a frame's viewport goes: the whole picture (0, 0, width, height) unless the window
// draws sharp, then the picture's letterboxed area of the drawable.
struct PictureArea {
    int x, y, width, height;
};
PictureArea WindowPictureArea(const WindowHandle* window);

// The size in pixels of the drawable the frames are shown in; 0 x 0 without a window.
void WindowDrawableSize(const WindowHandle* window, int* width, int* height);

// Takes the shown window out of full screen: the display gets its own mode back and the
// window becomes a desktop window at its opening size, the picture scaled into it.
void WindowLeaveFullScreen(WindowHandle* window);

// Takes the shown desktop window to full screen in the mode DisplayChangeMode chose.
void WindowEnterFullScreen(WindowHandle* window);

// Makes a GL context (5-6-5 colour, depth of at least 16 bits, double buffer, compatibility
// profile) for the window and makes it current. False on failure.
bool WindowCreateGlContext(WindowHandle* window);

// Releases the GL context (nothing is current afterwards); safe when there is none.
void WindowDeleteGlContext(WindowHandle* window);

void WindowShow(WindowHandle* window);
void WindowSetIcon(WindowHandle* window, const WindowIconImage& image);
void WindowShowCursor(bool visible);

// Keeps the pointer inside the window (true) or lets it go (false). Only a change is asked of
// the platform; a window that is gone is left alone.
void WindowConfinePointer(WindowHandle* window, bool confined);

// Destroys the window: the procedure gets WM_DESTROY first, then the window goes.
void WindowDestroy(WindowHandle* window);

// Shows the finished frame. When the drawable is not width x height, the frame was drawn into
// an off-screen picture of that size, which is scaled to fit with its aspect kept.
void WindowPresent(WindowHandle* window);

// The pointer's position in the 640 x 480 picture's own pixels; a pointer outside the picture
// (in the bars of a letterboxed picture) is on its nearest edge.
void WindowCursorPosition(WindowHandle* window, int* x, int* y);

// The window that boxes are owned by; nullptr before one exists or after it is destroyed.
WindowHandle* WindowMain();

// Message pump. Takes one message: posted ones first, then the platform's events. When none
// is waiting it may wait up to maxWaitMs for one. False when nothing arrived.
bool PeekWindowMessage(Message* out, uint32_t maxWaitMs);

// Turns a key message that types a character into a posted WM_CHAR or WM_SYSCHAR.
void TranslateWindowMessage(const Message& message);

// Hands a message to the window's procedure and returns its result.
intptr_t DispatchWindowMessage(WindowHandle* window, const Message& message);

// Calls the window's procedure at once (nothing is queued).
intptr_t SendWindowMessage(WindowHandle* window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);

// What happens to a message the procedure does not handle: WM_CLOSE destroys the window,
// everything else is ignored and answered with 0.
intptr_t DefaultWindowProcedure(WindowHandle* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// Queues WM_QUIT carrying exitCode.
void PostQuitMessage(int exitCode);
