// Linked into the real game's main as skimflare-scripted-input: a joystick and a game pad that
// the script making the test recordings moves. Each is installed through the platform's
// backend record before main runs and answers every poll from a file of one line: the one
// SKIMFLARE_SCRIPTED_STICK names holds "unplugged" or "X Y BUTTONS" (axes 0 to 65535, buttons as
// bits), the one SKIMFLARE_SCRIPTED_PAD names "none", "X Y FACE START" (the left stick from
// -32768 to 32767, the buttons 0 or 1) or "bot": a pad in the hands of a player who watches the
// match as the screen shows it (the state the last frame left), starts every round, drives onto
// the ball, carries it round toward the red goal and shoots from within 15 units. A file caught
// empty or half written keeps the last answer; without its variable a device is not installed
// and the game has the machine's own.
#include "game/game.h"
#include "platform/gamepad.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Stick {
    const char* path = nullptr;
    bool plugged = true;
    uint32_t x = 32768;
    uint32_t y = 32768;
    uint32_t buttons = 0;
};

Stick g_stick;

void ReadScript() {
    std::FILE* file = std::fopen(g_stick.path, "r");
    if (file == nullptr) {
        return;
    }
    char line[64] = "";
    if (std::fgets(line, sizeof line, file) != nullptr) {
        unsigned x = 0, y = 0, buttons = 0;
        if (std::sscanf(line, "%u %u %u", &x, &y, &buttons) == 3) {
            g_stick = {g_stick.path, true, x, y, buttons};
        } else if (line[0] == 'u') {
            g_stick.plugged = false;
        }
    }
    std::fclose(file);
}

uint32_t ScriptedCaps(uint32_t id, JoystickCaps* caps) {
    if (id != 0 || caps == nullptr) {
        return kJoystickErrorParam;
    }
    *caps = JoystickCaps{};
    caps->xMax = caps->yMax = caps->rMax = caps->uMax = 65535;
    caps->numAxes = 4;
    caps->numButtons = 4;
    return kJoystickNoError;
}

uint32_t ScriptedPosition(uint32_t id, JoystickPosition* position) {
    if (id != 0 || position == nullptr) {
        return kJoystickErrorParam;
    }
    ReadScript();
    if (!g_stick.plugged) {
        return kJoystickErrorUnplugged;
    }
    position->xPos = g_stick.x;
    position->yPos = g_stick.y;
    position->zPos = 0;
    position->rPos = 32768;
    position->uPos = 32768;
    position->vPos = 0;
    position->buttons = g_stick.buttons;
    position->buttonNumber = static_cast<uint32_t>(__builtin_popcount(g_stick.buttons));
    position->pov = kJoystickPovCentered;
    return kJoystickNoError;
}

const JoystickBackend kScriptedStick = {ScriptedCaps, ScriptedPosition};

struct Pad {
    const char* path = nullptr;
    bool present = false;
    bool bot = false;
    GamepadReading reading{};
};

float WrapToHalfTurn(float a) {
    while (a > 3.14159265f) {
        a -= 6.2831853f;
    }
    while (a < -3.14159265f) {
        a += 6.2831853f;
    }
    return a;
}

int16_t StickFrom(float value) {
    const float clamped = value > 1.0f ? 1.0f : (value < -1.0f ? -1.0f : value);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

// The bot's hands: steer at the ball, or with the ball carried at the red goal's mouth; drive
// full ahead, or stand while turning with the ball; shoot when facing the goal in range.
GamepadReading BotReading(const Game& game) {
    const Matrix4& ballAt = game.models[kSlotBall].transform;
    const float bx = ballAt.m[12], bz = ballAt.m[14];
    const float cx = game.lookAt.x - bx, cz = game.lookAt.z - bz;
    const bool carrying = cx * cx + cz * cz < 1.0f;
    const float ax = carrying ? 0.0f : bx, az = carrying ? -25.0f : bz;
    const float wanted = std::atan2(ax - game.eye.x, az - game.eye.z);
    const float error = WrapToHalfTurn(wanted - game.heading);
    const float dx = ax - game.eye.x, dz = az - game.eye.z;
    const bool inRange = dx * dx + dz * dz < 225.0f;
    const bool waiting = game.matchState == kMatchWaiting;
    GamepadReading reading{};
    reading.leftX = StickFrom(-error * 3.0f);
    reading.leftY = StickFrom(carrying && std::fabs(error) > 0.5f ? 0.25f : -1.0f);
    reading.face = waiting || (carrying && inRange && std::fabs(error) < 0.1f);
    reading.start = false;
    return reading;
}

Pad g_pad;

bool ScriptedPadRead(GamepadReading* reading) {
    std::FILE* file = std::fopen(g_pad.path, "r");
    if (file != nullptr) {
        char line[64] = "";
        if (std::fgets(line, sizeof line, file) != nullptr) {
            int x = 0, y = 0, face = 0, start = 0;
            if (std::strncmp(line, "bot", 3) == 0) {
                g_pad.present = true;
                g_pad.bot = true;
            } else if (std::sscanf(line, "%d %d %d %d", &x, &y, &face, &start) == 4) {
                g_pad.present = true;
                g_pad.bot = false;
                g_pad.reading = {static_cast<int16_t>(x), static_cast<int16_t>(y), face != 0,
                                 start != 0};
            } else if (line[0] == 'n') {
                g_pad.present = false;
                g_pad.bot = false;
            }
        }
        std::fclose(file);
    }
    if (g_pad.bot) {
        g_pad.reading = BotReading(g_game);
    }
    if (g_pad.present && reading != nullptr) {
        *reading = g_pad.reading;
    }
    return g_pad.present;
}

bool ScriptedRumble(uint16_t, uint16_t, uint32_t) {
    return g_pad.present;
}

const GamepadBackend kScriptedPad = {ScriptedPadRead, ScriptedRumble};

const bool g_installed = [] {
    g_stick.path = std::getenv("SKIMFLARE_SCRIPTED_STICK");
    if (g_stick.path != nullptr) {
        SetJoystickBackend(&kScriptedStick);
    }
    g_pad.path = std::getenv("SKIMFLARE_SCRIPTED_PAD");
    if (g_pad.path != nullptr) {
        SetGamepadBackend(&kScriptedPad);
    }
    return g_stick.path != nullptr || g_pad.path != nullptr;
}();

} // namespace
