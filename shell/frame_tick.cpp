#include "shell/frame_tick.h"

#include "game/game.h"
#include "game/joystick_override.h"
#include "game/match.h"
#include "game/scene.h"
#include "hud/hud.h"
#include "platform/backend_slot.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "render/transform.h"
#include "shell/frame_gate.h"
#include "shell/frame_skip.h"
#include "shell/frame_steps_backend.h"
#include "shell/strip_overlay.h"

#include <GL/gl.h>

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

void DrawFrame(Game& game) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The view goes onto the projection stack, so the modelview matrix holds only each
    // model's own transform and lighting works in world coordinates.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    LookAt(game.eye, game.lookAt, game.up);
    glMatrixMode(GL_MODELVIEW);
    Steps().draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    HudBlit(StripShown(game));
    WindowPresent(game.dc);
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
    game.frameDelta = static_cast<float>((now - game.lastFrameMs) / 1000.0);
    if (!FrameGatePasses(g_gate, game.lastFrameMs, now, game.frameDelta)) {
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
        PollGamepad(game);
    }
    if (game.keys[VK_P] != 0) {
        game.keys[VK_P] = 0;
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
    Steps().update();
    if (StripOverlayChanged(game)) {
        RedrawNextFrame();
    }
    if (!FrameNeedsDrawing(game)) {
        return;
    }
    DrawFrame(game);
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
    DrawFrame(game);
}

const FrameSteps* SetFrameSteps(const FrameSteps* steps) {
    return g_steps.Set(steps);
}
