// Tells the player that an asset is unusable, in a modal "ERROR" box; the game goes on.
#pragma once

#include <cstddef>

constexpr std::size_t kErrorTextSize = 516;

// Formats "<message> <subject> The application will continue." into out (kErrorTextSize
// characters, cut to fit).
void FormatErrorText(char* out, const char* message, const char* subject);

// Shows the formatted text in a box with caption "ERROR" and an OK button, owned by the
// game window when there is one.
void ShowError(const char* message, const char* subject);
