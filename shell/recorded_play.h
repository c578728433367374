// Playing the game while recording the match into a file (--record FILE).
#pragma once

// Plays as WinMain does and writes the recording as it goes; returns the exit code: the game's
// own, or 2 when the file cannot be made or the media folder cannot be read (with one line on
// standard error).
int PlayAndRecord(const char* path);
