#include "platform/dialog.h"

#include "platform/box_text.h"
#include "platform/quit_signals.h"
#include "platform/window.h"
#include "platform/window_internal.h"

#include <SDL.h>

#include <cstdio>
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
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No box could be shown (under Wayland SDL shows boxes through zenity; an X server
        // needs its core fonts for them): the caption and text go where a player starting the
        // game from a terminal sees them, and the game goes on as after the box.
        std::fprintf(stderr, "skimflare: %s: %s\n", caption, text);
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
