#include "shell/wnd_proc.h"

#include "game/game.h"
#include "game/player_input.h"
#include "platform/messages.h"
#include "platform/picture_size.h"
#include "platform/window.h"
#include "shell/frame_skip.h"
#include "shell/frame_tick.h"
#include "shell/game_window.h"
#include "shell/win_main.h"

namespace {

// Of all the keys only two reach the match: space is the kick and P the pause. A key-up
// clears its field again, so a P pressed and let go between two frames is never seen, and the
// auto-repeat of a held key sets its field again after a frame took it: quirks kept on
// purpose (docs/quirks.md).
void KeyChanged(uintptr_t code, bool down) {
    if (code == VK_SPACE) {
        g_playerInput.kick = down;
    } else if (code == VK_P) {
        g_playerInput.pause = down;
    }
}

} // namespace

intptr_t WndProc(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WM_KEYDOWN:
        KeyChanged(wParam, true);
        if (wParam == VK_Q || wParam == VK_ESCAPE) {
            SendWindowMessage(window, WM_DESTROY, 0, 0);
        }
        return 0;
    case WM_KEYUP:
        KeyChanged(wParam, false);
        return 0;
    case WM_MOUSEMOVE: {
        // The pointer is read now rather than taken from the message, a quirk kept on purpose
        // (docs/quirks.md): the platform maps it through the letterbox into the picture.
        int x = 0, y = 0;
        WindowCursorPosition(window, &x, &y);
        g_playerInput.steer = static_cast<float>(x * 2.0 / kPictureWidth - 1.0);
        g_playerInput.throttle = static_cast<float>(y * 2.0 / kPictureHeight - 1.0);
        return 0;
    }
    // The left button and the space bar share the kick: letting go of either lets go of it.
    case WM_LBUTTONDOWN:
        g_playerInput.kick = true;
        return 0;
    case WM_LBUTTONUP:
        g_playerInput.kick = false;
        return 0;
    case WM_PAINT:
        // The window's picture was lost: the next frame draws it afresh, and a frozen one now.
        RedrawNextFrame();
        RedrawFrozenFrame();
        return 0;
    case WM_SIZE:
        // The picture no longer fits: the next frame draws it afresh, and a frozen one now.
        FitTextureFiltersToPicture();
        RedrawNextFrame();
        RedrawFrozenFrame();
        return 0;
    case WM_KILLFOCUS:
        // Keys and pointer now go to another window: the match waits for them to come back.
        g_game.focusFrozen = true;
        return 0;
    case WM_SETFOCUS:
        g_game.focusFrozen = false;
        // Other windows may have lain over the picture meanwhile.
        RedrawNextFrame();
        return 0;
    case WM_DESTROY:
        return HandleDestroy();
    case WM_COMMAND:
        return HandleCommand(window, message, wParam, lParam);
    default:
        return DefaultWindowProcedure(window, message, wParam, lParam);
    }
}
