// The small vector operations the craft, the ball and the opponent share: the field clamp, the
// one-turn angle correction, normalising in place, and reading a model's position.
#pragma once

#include "common/matrix4.h"
#include "common/vec3.h"

// The clamp of ClampToField: x and z stay within this of the centre lines.
constexpr float kFieldEdge = 24.6f;

// Keeps x and z inside [-24.6, 24.6], 0.4 units inside the walls; y is left alone.
void ClampToField(Vec3& v);

// One correction into (-3.14159, 3.14159]: an angle more than a turn outside stays outside.
void WrapAngle(float& a);

// Divides by the length; a zero vector stays zero.
void Normalize(Vec3& v);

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

// The position as a point the mixer can follow while a sound plays.
inline const Vec3* PositionRef(const Matrix4& transform) {
    return reinterpret_cast<const Vec3*>(&transform.m[12]);
}

// a - b, component by component.
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline float SquaredLength(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

inline float SquaredDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
