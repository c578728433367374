// The settings the running game itself uses: the volume and the key bindings handed to their
// parts, and the volume the player changes with its keys kept in the settings file.
#pragma once

#include "audio/volume.h"
#include "input/key_bindings.h"
#include "settings/settings.h"

VolumeLevels VolumeOfSettings(const Settings& settings);

// The bound keys by their names; a name that names no key of the game keeps its action's
// default. Needs the window (SDL's key map, for the layout in use).
KeyBindings KeyBindingsOfSettings(const Settings& settings);

// Puts the volume in force from g_playerSettings, and keeps every change the player makes.
void StartVolumeFromSettings();

// Puts the key bindings in force from g_playerSettings, once the window exists.
void StartKeyBindingsFromSettings();
