// Linked into the real game's main as skimflare-scripted-joystick: a joystick that the script
// making the test recordings moves. It is installed through the platform's backend record
// before main runs, and answers every poll from the file SKIMFLARE_SCRIPTED_STICK names, one
// line that is either "unplugged" or "X Y BUTTONS" (axes 0 to 65535, buttons as bits). A file
// caught empty or half written keeps the last answer; without the variable nothing is
// installed and the game has the machine's own joystick.
#include "platform/joystick.h"
#include "platform/joystick_backend.h"

#include <cstdio>
#include <cstdlib>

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

const bool g_installed = [] {
    g_stick.path = std::getenv("SKIMFLARE_SCRIPTED_STICK");
    if (g_stick.path != nullptr) {
        SetJoystickBackend(&kScriptedStick);
    }
    return g_stick.path != nullptr;
}();

} // namespace
