#include "shell/wnd_proc.h"

#include "game/game.h"
#include "game/player_input.h"
#include "platform/messages.h"
#include "platform/picture_size.h"
#include "platform/window.h"
#include "shell/frame_skip.h"
#include "shell/frame_tick.h"
#include "shell/game_window.h"
#include "shell/key_actions.h"
#include "shell/win_main.h"

intptr_t WndProc(WindowHandle* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WM_KEYDOWN:
        // Bit 30 marks a key-down of the key's auto-repeat.
        KeyPressed(window, wParam, (lParam & (1L << 30)) != 0);
        return 0;
    case WM_KEYUP:
        KeyReleased(wParam);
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
