// The size of the picture the game draws, whatever size the screen shows it at: the one place
// it is written. The window, the frame, the pointer's mapping and the HUD strip all go by it.
#pragma once

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
