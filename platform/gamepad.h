// The first game pad that SDL's mapping database knows (or SDL_GAMECONTROLLERCONFIG names):
// its left stick, face buttons and Start, and its rumble motors. Joysticks without a mapping
// are left to platform/joystick.
#pragma once

#include <cstdint>

struct GamepadReading {
    int16_t leftX; // -32768 full left to 32767 full right
    int16_t leftY; // -32768 full up (pushed away) to 32767 full down
    bool face;     // any of the four face buttons (A, B, X, Y by SDL's layout) is down
    bool start;
};

// Reads the first mapped pad, opening one that was plugged in since the last call and letting
// go of one that was unplugged. False, and the reading left alone, while there is none.
bool GamepadRead(GamepadReading* reading);

// Runs the pad's two motors (0 to 65535: the heavy low-frequency one, the light high-frequency
// one) for the given time, replacing any rumble still running. False for no pad or none that
// rumbles.
bool GamepadRumble(uint16_t low, uint16_t high, uint32_t milliseconds);

// Lets go of the pad and of SDL's game-controller layer; the next read starts both again.
void GamepadShutdown();
