#include "shell/win_main.h"

#include "game/camera.h"
#include "game/draw_order.h"
#include "game/frame_clock.h"
#include "game/game.h"
#include "game/scene.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "render/frame.h"
#include "render/texture_cache.h"
#include "resources/resources.h"
#include "shell/accelerators.h"
#include "shell/frame_tick.h"
#include "shell/game_window.h"
#include "shell/pointer_confinement.h"
#include "shell/settings_in_game.h"
#include "shell/wnd_proc.h"

void FitTextureFiltersToPicture() {
    const PictureArea area = WindowPictureArea(g_windowState.mainWindow);
    KeepEnlargedTexturesToOneFilter(g_game, area.width, area.height);
}

void InitGame() {
    SeedMatchRandom(g_game.random, ClockMilliseconds());
    // The whole picture, or its area of the drawable when the scene is drawn sharp. The
    // modelview matrix is still the identity: the light sits at a point in world coordinates.
    SetUpFrameGl(WindowPictureArea(g_windowState.mainWindow), kGameLens);
    TextureCacheInit();
    g_game.eye = {0.0f, 1.0f, 2.0f};
    g_game.lookAt = {0.0f, 1.0f, 0.0f};
    g_game.up = {0.0f, 1.0f, 0.0f};
    g_playerInput.kick = false;
    g_playerInput.pause = false;
    SetupScene();
    FitTextureFiltersToPicture();
    // After the loading, so the time it took never reaches a frame's delta.
    g_game.running = true;
    ResetFrameClock(g_game, ClockMilliseconds());
}

namespace {

void Nothing() {}

uint32_t UntilGameFrame() {
    return MillisecondsUntilNextFrame(g_game);
}

} // namespace

void PlayTick() {
    FrameTick();
    UpdatePointerConfinement();
}

int WinMain() {
    return WinMain({WndProc, Nothing, Nothing, PlayTick, UntilGameFrame});
}

int WinMain(const GameLoop& loop) {
    WindowState& state = g_windowState;
    LoadResourceString(kStringTitle, state.titleText, sizeof state.titleText);
    LoadResourceString(kStringClassName, state.className, sizeof state.className);
    RegisterGameClass(loop.procedure);
    if (!CreateGameWindow()) {
        return 0;
    }
    // Key names mean keys only once the window has SDL's key map for the layout in use.
    StartKeyBindingsFromSettings();
    loop.beforeInit();
    InitGame();
    loop.afterInit();
    const AcceleratorTable accelerators = LoadAcceleratorTable(kAcceleratorTable);
    bool quitRequested = false;
    Message message{};
    while (!quitRequested) {
        // One message per pass at most; the wait only sleeps until the next frame is due.
        if (PeekWindowMessage(&message, loop.untilNextFrame())) {
            if (message.message == WM_QUIT) {
                quitRequested = true;
            } else if (!TranslateAccelerators(state.mainWindow, accelerators, message)) {
                TranslateWindowMessage(message);
                DispatchWindowMessage(state.mainWindow, message);
            }
        }
        loop.tick();
    }
    return static_cast<int>(message.wParam);
}
