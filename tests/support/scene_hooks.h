// The machine as the scene set-up tests want it for one set-up: error boxes collected instead
// of shown, media looked up beside a chosen executable path, no joystick or pad, and the sound,
// music and speech backends of the test platform. Everything is put back when it goes out of
// scope.
#pragma once

#include "audio/mixer.h"
#include "audio/sequencer.h"
#include "audio/speech.h"
#include "game/game.h"
#include "hud/hud.h"
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/gamepad_backend.h"
#include "platform/joystick.h"
#include "platform/joystick_backend.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"
#include "render/model.h"
#include "render/texture_cache.h"
#include "tests/backends/fake_midi_out.h"
#include "tests/backends/fake_speech.h"
#include "tests/backends/fake_wave_out.h"

#include <cstdio>
#include <string>
#include <vector>

namespace scene_hooks {

// The text of every error box since the last Installed began, in order.
inline std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

inline std::string& ExecutablePathForMedia() {
    static std::string path;
    return path;
}

struct Options {
    // The media folder is looked for beside this path; empty keeps the real executable's.
    std::string executablePath;
    bool soundDevice = false; // a manual wave output instead of none
    bool musicOutput = false; // a recording MIDI output instead of none
    bool speech = false;      // a recording speech service instead of none
};

class Installed {
  public:
    explicit Installed(const Options& options) {
        Boxes().clear();
        previousBox_ = SetDialogBackend(&kRecordBoxBackend);
        if (!options.executablePath.empty()) {
            ExecutablePathForMedia() = options.executablePath;
            previousPath_ = SetExecutablePathBackend(&kChosenPathBackend);
            replacedPath_ = true;
        }
        previousJoystick_ = SetJoystickBackend(&kNoJoystick);
        previousGamepad_ = SetGamepadBackend(&kNoGamepad);
        FakeWaveOutEnable(!options.soundDevice);
        FakeMidiOutEnable(!options.musicOutput);
        FakeSpeechEnable(!options.speech);
    }
    ~Installed() {
        FakeSpeechDisable();
        FakeMidiOutDisable();
        FakeWaveOutDisable();
        SetGamepadBackend(previousGamepad_);
        SetJoystickBackend(previousJoystick_);
        if (replacedPath_) {
            SetExecutablePathBackend(previousPath_);
        }
        SetDialogBackend(previousBox_);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    static void RecordBox(const char*, const char* text) { Boxes().push_back(text); }
    static constexpr DialogBackend kRecordBoxBackend{RecordBox};
    static bool ChosenPath(char* out, std::size_t size) {
        std::snprintf(out, size, "%s", ExecutablePathForMedia().c_str());
        return true;
    }
    static constexpr ExecutablePathBackend kChosenPathBackend{ChosenPath};
    static uint32_t NoCaps(uint32_t, JoystickCaps*) { return kJoystickErrorUnplugged; }
    static uint32_t NoPosition(uint32_t, JoystickPosition*) { return kJoystickErrorUnplugged; }
    static constexpr JoystickBackend kNoJoystick{NoCaps, NoPosition};
    static bool NoPad(GamepadReading*) { return false; }
    static bool NoRumble(uint16_t, uint16_t, uint32_t) { return false; }
    static constexpr GamepadBackend kNoGamepad{NoPad, NoRumble};

    const DialogBackend* previousBox_ = nullptr;
    const ExecutablePathBackend* previousPath_ = nullptr;
    bool replacedPath_ = false;
    const JoystickBackend* previousJoystick_ = nullptr;
    const GamepadBackend* previousGamepad_ = nullptr;
};

// Everything a set-up took, given back the way shutdown does, and g_game as a fresh process
// has it, so that the next set-up in the same process starts clean.
inline void ReleaseScene() {
    TextureCacheClear();
    if (MusicIsOpen()) {
        MusicClose();
    }
    AudioClose();
    SpeechClose();
    for (int slot = kModelSlots - 1; slot >= 0; --slot) {
        FreeModel(g_game.models[slot]);
    }
    HudRelease(g_game.hud);
    ResetObjects(g_game);
    for (Model& model : g_game.models) {
        model.loaded = 0;
    }
}

} // namespace scene_hooks
