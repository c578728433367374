// Building the world at start-up and drawing it every frame.
#pragma once

#include "render/frame.h"

struct Game;

// The uniform scales the models are drawn at. The sky, field and ball factors are applied in
// double to the loaded transform; the ball shadow's is a 32-bit float of its transform.
constexpr double kSkyScale = 200.0;
constexpr double kFieldScale = 50.0;
constexpr double kBallScale = 0.25;
constexpr float kBallShadowScale = 0.35f;

// Speech, joystick, the six models, the mixer and sounds, the HUD strip, the music, the match.
void SetupScene();

// The sky unlit, then field, ball, opponent and the two shadows lit; those of the lit models
// that surely cover the sky where they are drawn go before it, which leaves the same picture.
void DrawScene();

// The frame's camera: the eye, the point it looks at and its up, as the match left them.
FrameCamera SceneCamera(const Game& game);

// The HUD strip over the picture, as the match left it.
void DrawSceneStrip();

// The whole picture of a frame as the game draws it (DrawFrame with the scene's camera,
// DrawScene and the strip), left in the back buffer for PresentFrame.
void DrawSceneFrame();
