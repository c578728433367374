// The pointer over a letterboxed picture: on a screen without a 640 x 480 mode the picture is
// scaled into the middle with bars beside or above it, and a pointer in a bar counts as being on
// the picture's nearest edge, so steer and throttle stay in [-1, 1]. The real path: the game's
// window on an X server of that size, the pointer moved by xdotool, its motion through the
// event pump into the window procedure.
#include "game/game.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/frame_tick.h"
#include "shell/game_window.h"
#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Probe {
    int x, y; // screen pixels
    float steer, throttle;
};

void PumpFor(int milliseconds) {
    Message message{};
    for (int waited = 0; waited < milliseconds; waited += 10) {
        while (PeekWindowMessage(&message, 10)) {
            DispatchWindowMessage(g_windowState.mainWindow, message);
        }
    }
}

// Moves the pointer and hands its motion to the window procedure; false when none arrived.
bool MovePointer(int x, int y) {
    const std::string command = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    Message message{};
    bool moved = false;
    for (int waited = 0; waited < 2000 && !moved; waited += 10) {
        while (PeekWindowMessage(&message, 10)) {
            moved = moved || message.message == WM_MOUSEMOVE;
            DispatchWindowMessage(g_windowState.mainWindow, message);
        }
    }
    return moved;
}

// Runs in a fresh process (the death-test child), so that SDL meets only this X server.
int RunProbes(const char* screen, const std::vector<Probe>& probes) {
    OwnXServer server(screen);
    if (server.display().empty()) {
        std::fprintf(stderr, "no Xvfb for %s\n", screen);
        return 2;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    RegisterGameClass();
    if (!CreateGameWindow()) {
        std::fprintf(stderr, "no game window on %s\n", screen);
        return 3;
    }
    WindowPresent(g_windowState.mainWindow);
    PumpFor(300);
    int failures = 0;
    for (const Probe& p : probes) {
        if (!MovePointer(p.x, p.y)) {
            std::fprintf(stderr, "pointer (%d, %d): no motion arrived\n", p.x, p.y);
            ++failures;
            continue;
        }
        const bool ok = std::fabs(g_playerInput.steer - p.steer) < 1e-6f &&
                        std::fabs(g_playerInput.throttle - p.throttle) < 1e-6f;
        std::fprintf(stderr, "%s pointer (%d, %d): steer %.6f throttle %.6f, expected %.6f %.6f\n",
                     screen, p.x, p.y, g_playerInput.steer, g_playerInput.throttle, p.steer,
                     p.throttle);
        failures += ok ? 0 : 1;
    }
    RestoreDisplay();
    return failures == 0 ? 0 : 1;
}

class LetterboxPointerTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LetterboxPointerTest, BarsBesideAWidePictureCountAsItsLeftAndRightEdges) {
    // 1280 x 720: the picture is 960 x 720 from x = 160 to 1119.
    const std::vector<Probe> probes = {
        {0, 360, -1.0f, 0.0f},        // left bar
        {1279, 0, 0.996875f, -1.0f},  // right bar, top
        {160, 100, -1.0f, -0.725f},   // the picture's left edge
        {700, 500, 0.125f, 0.3875f},  // inside
        {640, 719, 0.0f, 0.9958333f}, // bottom middle
        {1200, 719, 0.996875f, 0.9958333f},
    };
    EXPECT_EXIT(std::_Exit(RunProbes("1280x720x24", probes)), ::testing::ExitedWithCode(0), "");
}

TEST_F(LetterboxPointerTest, BarsAboveAndBelowATallScreenCountAsTheTopAndBottomEdges) {
    // 1024 x 1024: the picture is 1024 x 768 from y = 128 to 895.
    const std::vector<Probe> probes = {
        {512, 0, 0.0f, -1.0f},         // top bar
        {512, 1023, 0.0f, 0.9958333f}, // bottom bar
        {0, 512, -1.0f, 0.0f},         // left edge, middle
        {1023, 600, 0.996875f, 0.2291667f},
        {300, 128, static_cast<float>(187 * 2.0 / 640.0 - 1.0), -1.0f},
    };
    EXPECT_EXIT(std::_Exit(RunProbes("1024x1024x24", probes)), ::testing::ExitedWithCode(0), "");
}

} // namespace
