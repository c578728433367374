// Modal boxes: the error boxes and the About box are the one kind of box.
#pragma once

// Shows text in a modal box with the given caption, an information icon and one OK button
// (Enter and Escape press it too), owned by the game window when it exists, laid out in lines that
// fit the 640 x 480 display. Returns when the box is closed. Where no box can be shown, "skimflare:
// CAPTION: TEXT" goes to standard error instead and it returns at once.
void ShowMessageBox(const char* caption, const char* text);
