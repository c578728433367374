// The inspector's output: one "key: value" line per field, and the text of the game's error
// box captured instead of shown.
#pragma once

#include <string>

// Prints "key: value" (or "key:" for an empty value) on standard output.
void PrintField(const char* key, const std::string& value);
void PrintField(const char* key, long long value);
void PrintVec3(const char* key, float x, float y, float z);

// From now on every message box the game's code raises is recorded here, never shown.
void CaptureMessageBoxes();
// Forgets what was recorded so far.
void ClearCapturedBox();
// The text of the first box since the last clear; empty when none was raised.
const std::string& CapturedBoxText();

// Shortest decimal text that reads back as the same float ("0.5", "-25", "1e+05").
std::string FloatText(float value);
