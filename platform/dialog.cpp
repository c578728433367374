#include "platform/dialog.h"

#include "platform/box_text.h"
#include "platform/quit_signals.h"
#include "platform/window.h"
#include "platform/window_internal.h"

#include <SDL.h>

#include <string>

namespace {

MessageBoxHandler g_handler = nullptr;

void ShowBox(const char* caption, const char* text, Uint32 flags) {
    if (g_handler != nullptr) {
        g_handler(caption, text);
        return;
    }
    // The game is on its way out: a box now would only hold up the quit.
    if (QuitSignalArrived()) {
        return;
    }
    // The box is another window: a pointer kept inside the game's could never reach it.
    WindowConfinePointer(WindowMain(), false);
    SDL_MessageBoxButtonData ok{};
    ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    ok.buttonid = 1;
    ok.text = "OK";
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = WindowSdl(WindowMain());
    data.title = caption;
    // The box is as wide as its longest line, never wrapped by the platform.
    const std::string lines = LayOutBoxText(text);
    data.message = lines.c_str();
    data.numbuttons = 1;
    data.buttons = &ok;
    int pressed = 0;
    SDL_ShowMessageBox(&data, &pressed);
    // The box took the keyboard focus; its owner takes it back, as the owner of a closed box
    // does, also where no window manager would hand it on.
    if (data.window != nullptr) {
        SDL_RaiseWindow(data.window);
        SDL_SetWindowInputFocus(data.window);
    }
}

} // namespace

void ShowMessageBox(const char* caption, const char* text) {
    ShowBox(caption, text, SDL_MESSAGEBOX_INFORMATION);
}

void ShowAboutBox(const char* caption, const char* text) {
    ShowBox(caption, text, SDL_MESSAGEBOX_INFORMATION);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = g_handler;
    g_handler = handler;
    return previous;
}
