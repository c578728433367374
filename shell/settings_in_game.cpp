/*
 * Turns the player's settings into volume levels and key bindings, and carries volume changes
 * back. At start the values in force go to the volume control and the key actions; afterwards
 * KeepVolume, handed over as a callback, compares the new levels with g_playerSettings.inForce and
 * saves what differs.
 */
#include "shell/settings_in_game.h"

#include "platform/keymap.h"
#include "shell/key_actions.h"
#include "shell/player_settings.h"
#include "shell/strip_overlay.h"
#include "shell/volume_control.h"

namespace {

// Code 0 stands for a name without a key, and the action then falls back to otherwise.
uint32_t Bound(const Settings& settings, KeyAction action, uint32_t otherwise) {
    const uint32_t code = VirtualKeyFromKeyName(settings.keys[static_cast<int>(action)].text);
    return code != 0 ? code : otherwise;
}

// The volume keys change the master level and the mute; the other levels are the file's.
void KeepVolume(const VolumeLevels& levels) {
    Settings& inForce = g_playerSettings.inForce;
    // Only a differing field is saved, so pressing mute leaves a master level from the command
    // line out of the file. inForce is set first because KeepChangedSetting copies from it.
    if (inForce.masterVolume != levels.master) {
        inForce.masterVolume = levels.master;
        KeepChangedSetting(SettingKey::MasterVolume);
    }
    if (inForce.mute != levels.muted) {
        inForce.mute = levels.muted;
        KeepChangedSetting(SettingKey::Mute);
    }
}

} // namespace

VolumeLevels VolumeOfSettings(const Settings& settings) {
    VolumeLevels levels;
    levels.master = settings.masterVolume;
    levels.music = settings.musicVolume;
    levels.effects = settings.effectsVolume;
    levels.announcer = settings.announcerVolume;
    levels.muted = settings.mute;
    return levels;
}

KeyBindings KeyBindingsOfSettings(const Settings& settings) {
    const KeyBindings defaults;
    KeyBindings b;
    b.turnLeft = Bound(settings, KeyAction::TurnLeft, defaults.turnLeft);
    b.turnRight = Bound(settings, KeyAction::TurnRight, defaults.turnRight);
    b.forward = Bound(settings, KeyAction::Forward, defaults.forward);
    b.back = Bound(settings, KeyAction::Back, defaults.back);
    b.kick = Bound(settings, KeyAction::Kick, defaults.kick);
    b.pause = Bound(settings, KeyAction::Pause, defaults.pause);
    b.mute = Bound(settings, KeyAction::Mute, defaults.mute);
    b.volumeDown = Bound(settings, KeyAction::VolumeDown, defaults.volumeDown);
    b.volumeUp = Bound(settings, KeyAction::VolumeUp, defaults.volumeUp);
    b.help = Bound(settings, KeyAction::Help, defaults.help);
    return b;
}

void StartVolumeFromSettings() {
    StartVolume(VolumeOfSettings(g_playerSettings.inForce), KeepVolume);
}

void StartKeyBindingsFromSettings() {
    const KeyBindings bindings = KeyBindingsOfSettings(g_playerSettings.inForce);
    SetKeyBindings(bindings);
    // Taken from the resolved bindings, so the pause text names the default key when the
    // configured name was unusable.
    SetPauseKeyName(KeyNameOfVirtualKey(bindings.pause));
}
