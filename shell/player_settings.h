// The settings of this run: what the settings file says, what is in force with the command
// line's choices over it, and keeping what the player changes during the game.
#pragma once

#include "settings/settings.h"

#include <string>

struct PlayerSettings {
    std::string path;  // the settings file; empty when there is none to read or write
    Settings fromFile; // the file's values, the defaults where it says nothing usable
    Settings inForce;  // what this run plays with: the file's, with the command line's over it
};

extern PlayerSettings g_playerSettings;

// The player changed a setting in the game (its new value is in g_playerSettings.inForce): it
// becomes the file's too and is written there at once, the rest of the file kept. A setting
// the command line chose is written only once the player changes it in the game. A file that
// cannot be written leaves the game as it is.
void KeepChangedSetting(SettingKey key);
