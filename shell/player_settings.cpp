/*
 * Keeps the run's settings and saves one key at a time, so other command-line choices stay
 * unsaved.
 */
#include "shell/player_settings.h"

#include "settings/settings_file.h"

PlayerSettings g_playerSettings{{}, DefaultSettings(), DefaultSettings()};

void KeepChangedSetting(SettingKey key) {
    CopySetting(g_playerSettings.inForce, &g_playerSettings.fromFile, key);
    SaveSettings(g_playerSettings.path, g_playerSettings.fromFile, SettingBit(key));
}
