// The settings file on disk: where it lives, reading it with its complaints said on standard
// error, and writing it back so that a crash or a full disk never leaves half a file.
#pragma once

#include "settings/settings.h"
#include "settings/settings_text.h"

#include <cstdio>
#include <string>

// Larger than any settings file a player writes by hand; a larger one is not read.
constexpr std::size_t kSettingsFileMaxBytes = 64 * 1024;

// $XDG_CONFIG_HOME/skimflare/settings.conf, or $HOME/.config/skimflare/settings.conf when
// XDG_CONFIG_HOME is unset, empty or not an absolute path. Empty when neither gives a path.
std::string SettingsFilePath();

enum class SettingsFileState {
    Read,       // text holds the file
    Missing,    // no file: the defaults, and the first change makes one
    Unreadable, // there, but not readable (or too large): the defaults, and it is left alone
};

SettingsFileState ReadSettingsFile(const std::string& path, std::string* text);

// The settings in the file: the defaults where it is missing or unreadable or a line is bad.
// Each bad line, and an unreadable file, gets one line on err:
// "skimflare: PATH:3: frame-rate '45' is not 30, 60 or display; using 30".
Settings LoadSettings(const std::string& path, KeyNameCheck knownKey, std::FILE* err);

// Writes text as the file's whole new contents: into a temporary beside it, flushed to the
// disk, then renamed over it, so that a reader sees the old file or the new one and nothing
// between. Makes the folders when they are missing. A symbolic link is followed, and the file
// it names is replaced. On failure the old file is as it was and the temporary is gone.
bool ReplaceSettingsFile(const std::string& path, const std::string& text);

// Puts the changed settings' values from settings into the file, keeping its other lines: the
// file as it is now is read again (another run may have written it since) and replaced. A
// missing file is made; an unreadable one is left alone (false). False too when the write
// fails; the game goes on either way.
bool SaveSettings(const std::string& path, const Settings& settings, SettingKeys changed);
