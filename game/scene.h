// Building the world at start-up and drawing it every frame.
#pragma once

// Speech, joystick, the six models, the mixer and sounds, the HUD strip, the music, the match.
void SetupScene();

// The sky unlit, then field, ball, opponent and the two shadows lit.
void DrawScene();
