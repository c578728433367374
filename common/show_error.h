// Tells the player that an asset is unusable, in a modal "ERROR" box; the game goes on.
#pragma once

#include <string>

// "<message> <subject> The application will continue.", whole however long the subject (a
// path) is.
std::string ErrorText(const char* message, const char* subject);

// Shows the formatted text in a box with caption "ERROR" and an OK button, owned by the
// game window when there is one.
void ShowError(const char* message, const char* subject);
