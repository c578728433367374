// The small vector operations the craft, the ball and the opponent share: the field clamp, the
// one-turn angle correction, the facing of a heading, and a model's position. The plain vector
// arithmetic lives with Vec3 in common/vec3.h.
#pragma once

#include "common/matrix4.h"
#include "common/vec3.h"

// The clamp of ClampToField: x and z stay within this of the centre lines.
constexpr float kFieldEdge = 24.6f;

// Keeps x and z inside [-24.6, 24.6], 0.4 units inside the walls; y is left alone.
void ClampToField(Vec3& v);

// One correction into (-3.14159, 3.14159]: an angle more than a turn outside stays outside, a
// quirk kept on purpose (docs/quirks.md).
void WrapAngle(float& a);

// The direction a heading faces: (sin h, 0, cos h), heading 0 facing +z.
Vec3 Facing(float heading);

// A per-frame fraction held in [0, 1]. Frames are as long as the time that really passed, which
// after a stall (the About box open, the process stopped) is seconds: a step that closes a
// fraction of a distance then completes it, and a damping factor stops the motion, instead of
// overshooting or reversing it.
inline float FrameFraction(float fraction) {
    return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

// A model's position lives in elements 12, 13 and 14 of its transform.
inline Vec3 PositionOf(const Matrix4& transform) {
    return {transform.m[12], transform.m[13], transform.m[14]};
}

inline void SetPosition(Matrix4& transform, Vec3 position) {
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    transform.m[14] = position.z;
}
