// A 4 x 4 matrix of 32-bit floats in column-major order (element = column * 4 + row),
// the layout glLoadMatrixf and glMultMatrixf take. Elements 12, 13, 14 hold the translation.
#pragma once

struct Matrix4 {
    float m[16];

    float& operator[](int i) { return m[i]; }
    const float& operator[](int i) const { return m[i]; }
};

inline void SetIdentity(Matrix4& out) {
    for (int i = 0; i < 16; ++i) {
        out.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}
