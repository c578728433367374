#include "platform/dialog.h"

#include "platform/backend_slot.h"
#include "platform/box_text.h"
#include "platform/child_processes.h"
#include "platform/dialog_backend.h"
#include "platform/native/window_internal.h"
#include "platform/quit_signals.h"
#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

void ShowOnScreen(const char* caption, const char* text) {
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
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = WindowSdl(WindowMain());
    data.title = caption;
    // The box is as wide as its longest line, never wrapped by the platform.
    const std::string lines = LayOutBoxText(text);
    data.message = lines.c_str();
    data.numbuttons = 1;
    data.buttons = &ok;
    int pressed = 0;
    SetBoxShowing(true);
    const bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
    SetBoxShowing(false);
    // A quit signal ends the box's helper, which SDL takes for a box it could not show; the
    // box was on the screen.
    if (!shown && !QuitSignalArrived()) {
        // No box could be shown (under Wayland SDL shows boxes through zenity; an X server
        // needs its core fonts for them): the caption and text go where a player starting the
        // game from a terminal sees them, and the game goes on as after the box.
        std::fprintf(stderr, "skimflare: %s: %s\n", caption, text);
    }
    // The box took the keyboard focus; its owner takes it back, as the owner of a closed box
    // does, also where no window manager would hand it on.
    if (data.window != nullptr) {
        SDL_RaiseWindow(data.window);
        SDL_SetWindowInputFocus(data.window);
    }
}

const DialogBackend kScreen{ShowOnScreen};
BackendSlot<DialogBackend> g_backend{kScreen};

} // namespace

void ShowMessageBox(const char* caption, const char* text) {
    g_backend.Current().show(caption, text);
}

const DialogBackend* SetDialogBackend(const DialogBackend* backend) {
    return g_backend.Set(backend);
}
