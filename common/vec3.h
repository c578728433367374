// A point or direction in world units: three 32-bit floats, y is up, with the few operations
// on them that the game, the mixer and the transforms share. Every result is worked out in
// single precision in the order written, so any caller gets the same bits for the same inputs.
#pragma once

#include <cmath>

struct Vec3 {
    float x;
    float y;
    float z;
};

// a - b, component by component.
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline float SquaredLength(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

inline float Length(Vec3 v) {
    return std::sqrt(SquaredLength(v));
}

inline float SquaredDistance(Vec3 a, Vec3 b) {
    return SquaredLength(Sub(a, b));
}

inline float Distance(Vec3 a, Vec3 b) {
    return Length(Sub(a, b));
}

// Divides by the length; a zero vector stays zero.
inline void Normalize(Vec3& v) {
    const float len = Length(v);
    if (len == 0.0f) {
        return;
    }
    v.x = v.x / len;
    v.y = v.y / len;
    v.z = v.z / len;
}
