// Draws a model as the game does (its loader, display list, light, culling and blending) in a
// hidden GL window and saves the picture as a PNG.
#pragma once

#include <string>

// Prints the render fields; false when no picture could be made.
// inside: the camera stands at the model's centre (at eye height when the model reaches it)
// and looks at the horizon; otherwise it looks at the whole model from above, three-quarters
// on. The game's own models are drawn at their in-game scale, lit except for the sky.
bool RenderModelPicture(const std::string& modelPath, const std::string& textureFile, bool inside,
                        const std::string& pngPath);
