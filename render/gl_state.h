// The fixed GL state the game draws with, shared by start-up and by tools that draw the
// game's models the way the game does.
#pragma once

// Back faces culled with counter-clockwise fronts, the alpha blending function (blending itself
// stays off), textures on, and the client arrays enabled.
void SetGameDrawState();

// Lighting on with light 1 as the only light, and the white specular material. The light's
// position is given through the current modelview matrix, so call it while that is the
// identity to place the light in world coordinates.
void SetGameLight();
