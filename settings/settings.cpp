/*
 * Holds the fixed tables behind the settings record and turns enumerators into words and back by
 * position. A name function indexes its table with the enumerator's value; the matching parse
 * function searches the same table and casts the index back. The two directions therefore agree
 * only while table order follows enum order. The default record is built here too, key names
 * included.
 */
#include "settings/settings.h"

#include <cstring>

namespace {

// Indexed by KeyAction, so "Space" at index 4 is the default for Kick.
constexpr const char* kDefaultKeys[kKeyActionCount] = {
    "Left", "Right", "Up", "Down", "Space", "P", "M", "-", "=", "F1",
};

// In SettingKey order; the entries from index 12 on follow KeyAction, which KeyBindingSetting
// relies on.
constexpr const char* kSettingNames[kSettingKeyCount] = {
    "window",        "window-size",     "full-screen-kind", "sharp",    "scaling",    "volume",
    "music-volume",  "effects-volume",  "announcer-volume", "mute",     "frame-rate", "opponent",
    "key-turn-left", "key-turn-right",  "key-forward",      "key-back", "key-kick",   "key-pause",
    "key-mute",      "key-volume-down", "key-volume-up",    "key-help",
};

// N comes from the table itself, so a word added there is searched without further change.
// Matching is exact, case included, and *value is untouched when nothing matches.
template <typename Enum, int N>
bool ParseWord(const char* text, const char* const (&words)[N], Enum* value) {
    for (int i = 0; i < N; ++i) {
        if (std::strcmp(text, words[i]) == 0) {
            *value = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

constexpr const char* kFullScreenKindNames[] = {"mode", "desktop"};
constexpr const char* kScalingNames[] = {"smooth", "pixel"};
constexpr const char* kFrameRateNames[] = {"30", "60", "display"};
constexpr const char* kOpponentStrengthNames[] = {"easy", "normal", "hard"};

} // namespace

Settings DefaultSettings() {
    Settings settings{};
    settings.windowed = false;
    settings.windowWidth = 0;
    settings.windowHeight = 0;
    settings.fullScreenKind = FullScreenKind::Mode;
    settings.sharp = false;
    settings.scaling = Scaling::Smooth;
    settings.masterVolume = kVolumeMax;
    settings.musicVolume = kVolumeMax;
    settings.effectsVolume = kVolumeMax;
    settings.announcerVolume = kVolumeMax;
    settings.mute = false;
    settings.frameRate = FrameRate::Gate30;
    for (int i = 0; i < kKeyActionCount; ++i) {
        // The record was zeroed above, so copying at most 31 characters leaves a terminator in the
        // 32-byte field.
        std::strncpy(settings.keys[i].text, kDefaultKeys[i], kKeyNameCapacity - 1);
    }
    settings.opponent = OpponentStrength::Normal;
    return settings;
}

SettingKey KeyBindingSetting(KeyAction action) {
    // KeyTurnLeft is 12, so Pause, action 5, gives 17, whose name is "key-pause".
    return static_cast<SettingKey>(static_cast<int>(SettingKey::KeyTurnLeft) +
                                   static_cast<int>(action));
}

const char* SettingName(SettingKey key) {
    return kSettingNames[static_cast<int>(key)];
}

const char* FullScreenKindName(FullScreenKind kind) {
    return kFullScreenKindNames[static_cast<int>(kind)];
}

const char* ScalingName(Scaling scaling) {
    return kScalingNames[static_cast<int>(scaling)];
}

const char* FrameRateName(FrameRate rate) {
    return kFrameRateNames[static_cast<int>(rate)];
}

const char* OpponentStrengthName(OpponentStrength strength) {
    return kOpponentStrengthNames[static_cast<int>(strength)];
}

bool ParseFullScreenKind(const char* text, FullScreenKind* kind) {
    return ParseWord(text, kFullScreenKindNames, kind);
}

bool ParseScaling(const char* text, Scaling* scaling) {
    return ParseWord(text, kScalingNames, scaling);
}

bool ParseFrameRate(const char* text, FrameRate* rate) {
    return ParseWord(text, kFrameRateNames, rate);
}

bool ParseOpponentStrength(const char* text, OpponentStrength* strength) {
    return ParseWord(text, kOpponentStrengthNames, strength);
}
