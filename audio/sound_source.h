// Where a playing voice hears its source from: a point the game keeps moving, read again every
// frame for as long as the voice plays. The point is a Vec3 of the game's own or the position a
// model's transform holds in elements 12 to 14; both are read by copying their bytes, so no
// Vec3 is ever taken to stand where three floats of a matrix are.
#pragma once

#include "common/matrix4.h"
#include "common/vec3.h"

#include <cstddef>
#include <cstring>

static_assert(sizeof(Vec3) == 3 * sizeof(float) && offsetof(Vec3, y) == sizeof(float) &&
                  offsetof(Vec3, z) == 2 * sizeof(float),
              "a Vec3 is laid out as three floats, as a transform's position is");

struct SoundSource {
    const void* coordinates; // x, y and z as three floats in a row; nullptr for none
};

inline bool operator==(SoundSource a, SoundSource b) {
    return a.coordinates == b.coordinates;
}

// The point must outlive the voice, so a temporary is refused.
inline SoundSource SourceAt(const Vec3& point) {
    return {&point};
}
SoundSource SourceAt(const Vec3&& point) = delete;

inline SoundSource SourceAtPositionOf(const Matrix4& transform) {
    return {&transform.m[12]};
}
SoundSource SourceAtPositionOf(const Matrix4&& transform) = delete;

// Where the source is now.
inline Vec3 SourcePosition(SoundSource source) {
    Vec3 point;
    std::memcpy(&point, source.coordinates, sizeof point);
    return point;
}
