// The game's camera: the lens the projection is built from, and where the eye can go. The eye
// stays 1 above the field and always looks level; the player's step keeps it inside the clamp
// of ClampToField, and a crash of the two craft pushes it up to a unit beyond that, for the
// one frame until the next step clamps it again.
#pragma once

#include "game/vector_ops.h"
#include "render/frame.h" // the picture's size, kPictureWidth by kPictureHeight

constexpr float kFieldOfViewY = 45.0f; // degrees
constexpr float kAspect = 4.0f / 3.0f;
constexpr float kNearPlane = 0.25f;
constexpr float kFarPlane = 800.0f;
constexpr float kEyeHeight = 1.0f;
constexpr float kEyeReach = kFieldEdge + 1.0f; // |x| and |z| of the eye

constexpr FrameLens kGameLens{kFieldOfViewY, kAspect, kNearPlane, kFarPlane};
