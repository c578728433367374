// The life of the process: start-up, the one-time GL and world set-up, and the message loop.
#pragma once

// Runs the game; returns the process exit code.
int WinMain();

// GL state, the light, the camera defaults, the texture cache and the scene.
void InitGame();

// The fixed 640 x 480 viewport and the perspective projection.
void SetViewport();
