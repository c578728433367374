// What the player chose and the game keeps between runs: one record with every setting, its
// defaults the game as designed, and the names the settings file and the options use for them.
#pragma once

#include "game/frame_clock.h"
#include "game/opponent_strength.h"

#include <cstdint>

// How full screen gets its picture on the screen.
enum class FullScreenKind {
    Mode,    // the display switched to 640 x 480 (the game's own way)
    Desktop, // the desktop's mode kept, the picture scaled into it between bars
};

// How the 640 x 480 picture is scaled to the window or the screen.
enum class Scaling {
    Smooth, // filtered, to the largest size that keeps its shape
    Pixel,  // nearest, to the largest whole multiple, bars around it
};

// What a key can be bound to.
enum class KeyAction {
    TurnLeft,
    TurnRight,
    Forward,
    Back,
    Kick, // start the round, kick the ball: what space does
    Pause,
    Mute,
    VolumeDown,
    VolumeUp,
    Help,
};
constexpr int kKeyActionCount = 10;

// A key by the name SDL gives it ("Left", "Space", "P", "F1", "Keypad 8"); room for the
// longest of SDL's names.
constexpr int kKeyNameCapacity = 32;
struct KeyName {
    char text[kKeyNameCapacity];
};

constexpr int kVolumeMax = 100;

struct Settings {
    bool windowed;    // a desktop window instead of full screen
    int windowWidth;  // the window's client size; 0 x 0: the game's own choice (640 x 480,
    int windowHeight; // or the largest whole multiple the desktop has room for)
    FullScreenKind fullScreenKind;
    bool sharp; // the scene drawn at the screen's resolution instead of 640 x 480
    Scaling scaling;
    int masterVolume; // 0 (silent) to 100 (the game's own level)
    int musicVolume;
    int effectsVolume;
    int announcerVolume;
    bool mute;
    FrameRate frameRate;
    KeyName keys[kKeyActionCount]; // by KeyAction
    OpponentStrength opponent;
};

// The game as designed: full screen in 640 x 480, smooth, every volume at 100, 30 frames a
// second, the arrows steering, space, P, M, -, = and F1, a normal opponent.
Settings DefaultSettings();

// One line of the settings file, or one setting the game changed and writes back.
enum class SettingKey {
    Window,
    WindowSize,
    FullScreenKind,
    Sharp,
    Scaling,
    MasterVolume,
    MusicVolume,
    EffectsVolume,
    AnnouncerVolume,
    Mute,
    FrameRate,
    Opponent,
    KeyTurnLeft, // then one for each KeyAction, in its order
};
constexpr int kSettingKeyCount = static_cast<int>(SettingKey::KeyTurnLeft) + kKeyActionCount;

SettingKey KeyBindingSetting(KeyAction action);

// A set of settings, as the ones the player changed during the run.
using SettingKeys = uint32_t;
static_assert(kSettingKeyCount <= 32, "a SettingKeys holds a bit for every setting");
constexpr SettingKeys SettingBit(SettingKey key) {
    return SettingKeys{1} << static_cast<int>(key);
}

// The key's name in the file ("frame-rate", "key-turn-left").
const char* SettingName(SettingKey key);

// The words of the enumerated settings, as the file and the options take them.
const char* FullScreenKindName(FullScreenKind kind);
const char* ScalingName(Scaling scaling);
const char* FrameRateName(FrameRate rate);
const char* OpponentStrengthName(OpponentStrength strength);
bool ParseFullScreenKind(const char* text, FullScreenKind* kind);
bool ParseScaling(const char* text, Scaling* scaling);
bool ParseFrameRate(const char* text, FrameRate* rate);
bool ParseOpponentStrength(const char* text, OpponentStrength* strength);
