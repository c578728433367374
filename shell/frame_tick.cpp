#include "shell/frame_tick.h"

#include "game/frame_clock.h"
#include "game/game.h"
#include "game/joystick_override.h"
#include "game/match.h"
#include "game/scene.h"
#include "hud/hud.h"
#include "platform/backend_slot.h"
#include "platform/clock.h"
#include "render/frame.h"
#include "shell/frame_gate.h"
#include "shell/frame_skip.h"
#include "shell/frame_steps_backend.h"
#include "shell/game_window.h"
#include "shell/strip_overlay.h"

PlayerInput g_playerInput{};

namespace {

constexpr uint32_t kFrameGateMs = 30;

// The pace the match is played at: the designed gate unless the player chose another, or the
// one a recording was made at.
FrameGate g_gate = FrameGateAt(FrameRate::Gate30, kGate30PeriodUs);

// The longest frame the match is shown. A stall (the process stopped in a debugger, a machine
// suspended and woken) would otherwise reach it as one frame of many seconds, and the craft
// would cross the field in a frame. A quarter of a second is eight gates: far longer than any
// frame the slowest machine draws, short enough that nothing moves further than a craft length.
constexpr float kLongestFrameSeconds = static_cast<float>(kLongestFrameMs) / 1000.0f;

const FrameSteps kMatchSteps{UpdateMatch, DrawScene};
BackendSlot<FrameSteps> g_steps{kMatchSteps};

const FrameSteps& Steps() {
    return g_steps.Current();
}

// The strip as the player sees it: the match's own, or the pause or a volume notice over it.
void DrawShownStrip() {
    HudBlit(StripShown(g_game));
}

// The frame's picture, its world drawn by the frame's steps, and shown.
void DrawAndPresent(const Game& game) {
    DrawFrame(SceneCamera(game), {Steps().draw, DrawShownStrip});
    PresentFrame(g_windowState.mainWindow);
}

} // namespace

uint32_t MillisecondsUntilNextFrame(const Game& game) {
    if (!game.running) {
        return kFrameGateMs;
    }
    return FrameGateWaitMs(g_gate, game.lastFrameMs, ClockMilliseconds());
}

void SetFrameRate(FrameRate rate, uint32_t periodUs) {
    g_gate = FrameGateAt(rate, periodUs);
}

FrameRate CurrentFrameRate(uint32_t* periodUs) {
    *periodUs = g_gate.periodUs;
    return g_gate.rate;
}

void FrameTick() {
    Game& game = g_game;
    if (!game.running) {
        return;
    }
    // The delta comes from the unsigned difference of two readings: exact to the millisecond
    // however long the machine has been up, and sound across a wrap of the counter.
    const uint32_t now = ClockMilliseconds();
    const uint32_t elapsed = now - game.lastFrameMs;
    game.frameDelta = static_cast<float>(elapsed / 1000.0);
    if (!FrameGatePasses(g_gate, game.lastFrameMs, now)) {
        return;
    }
    // The clock moves on before the pause test, so the first frame after a pause has a delta
    // of one gate, not the length of the pause.
    game.lastFrameMs = now;
    FrameGateRan(g_gate, now);
    game.lastFrameTime = static_cast<float>(now / 1000.0);
    if (game.frameDelta > kLongestFrameSeconds) {
        game.frameDelta = kLongestFrameSeconds;
    }
    // Read also while paused, since its Start button is the way out; never without the focus,
    // when the pad belongs to whatever has it.
    if (!game.focusFrozen) {
        PollGamepad(game, g_playerInput);
    }
    if (g_playerInput.pause) {
        g_playerInput.pause = false;
        game.paused = !game.paused;
    }
    // Without the focus the match stands still exactly as in a P pause, which it leaves
    // untouched: a pause made with P stays until P.
    if (game.paused || game.focusFrozen) {
        // The one picture a pause draws: the frame it stopped at, with the strip saying so
        // (and a volume notice over it for its moment).
        if (game.paused && StripOverlayChanged(game)) {
            RedrawFrozenFrame();
        }
        return;
    }
    // A pad or joystick writes what it supplies into the record, then the match takes it. A
    // round start uses the kick up and restarts the frame clock: the one clock reading the
    // start of play has always taken, still after the frame's joystick poll.
    ApplyJoystick(game, g_playerInput);
    if (Steps().update(g_playerInput).roundStarted) {
        g_playerInput.kick = false;
        ResetFrameClock(game, ClockMilliseconds());
    }
    if (StripOverlayChanged(game)) {
        RedrawNextFrame();
    }
    if (!FrameNeedsDrawing(game)) {
        return;
    }
    DrawAndPresent(game);
}

void RedrawFrozenFrame() {
    Game& game = g_game;
    if (!game.running || (!game.paused && !game.focusFrozen)) {
        return;
    }
    // Nothing moves: the frame shows the match exactly as the freeze left it. It counts as the
    // frame drawn last, so the frame skip knows what the screen shows.
    RedrawNextFrame();
    FrameNeedsDrawing(game);
    DrawAndPresent(game);
}

const FrameSteps* SetFrameSteps(const FrameSteps* steps) {
    return g_steps.Set(steps);
}
