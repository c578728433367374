#include "render/transform.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Every trigonometric value is rounded to a 32-bit float before it takes part in a product, so
// the matrices come out the same on every compiler and library.
float Sin32(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float Cos32(float angle) {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

} // namespace

void SetScaledTransform(Matrix4& out, Vec3 scale, Vec3 rotation, Vec3 position) {
    const float cx = Cos32(rotation.x);
    const float sx = Sin32(rotation.x);
    const float cy = Cos32(rotation.y);
    const float sy = Sin32(rotation.y);
    const float cz = Cos32(rotation.z);
    const float sz = Sin32(rotation.z);
    // The expanded product Ry * Rx * Rz, written out so each element is one fixed expression.
    out[0] = (cy * cz + sx * sy * sz) * scale.x;
    out[1] = (cx * sz) * scale.x;
    out[2] = (sx * cy * sz - sy * cz) * scale.x;
    out[3] = 0.0f;
    out[4] = (sx * sy * cz - cy * sz) * scale.y;
    out[5] = (cx * cz) * scale.y;
    out[6] = (sy * sz + sx * cy * cz) * scale.y;
    out[7] = 0.0f;
    out[8] = (cx * sy) * scale.z;
    out[9] = (-sx) * scale.z;
    out[10] = (cx * cy) * scale.z;
    out[11] = 0.0f;
    out[12] = position.x;
    out[13] = position.y;
    out[14] = position.z;
    out[15] = 1.0f;
}

void SetTransform(Matrix4& out, Vec3 rotation, Vec3 position) {
    // A scale of exactly 1 leaves every product unchanged, so both builders agree bit for bit.
    SetScaledTransform(out, Vec3{1.0f, 1.0f, 1.0f}, rotation, position);
}

void BuildLookAt(Matrix4& out, Vec3 eye, Vec3 center, Vec3 up) {
    // The square root of a float sum taken in double and rounded to float is the float square
    // root itself (double carries more than twice float's bits, so rounding twice loses
    // nothing), which Normalize takes. Eye on the center: no direction exists, and the zero
    // vector is multiplied in as it is.
    Vec3 f = Sub(center, eye);
    Normalize(f);
    // Neither side vector nor up vector is normalised: an up vector of another length scales
    // the view, and the game always passes a unit up at right angles to the view.
    const Vec3 s{f.y * up.z - f.z * up.y, f.z * up.x - f.x * up.z, f.x * up.y - f.y * up.x};
    const Vec3 u{s.y * f.z - s.z * f.y, s.z * f.x - s.x * f.z, s.x * f.y - s.y * f.x};
    out[0] = s.x;
    out[4] = s.y;
    out[8] = s.z;
    out[1] = u.x;
    out[5] = u.y;
    out[9] = u.z;
    out[2] = -f.x;
    out[6] = -f.y;
    out[10] = -f.z;
    out[3] = 0.0f;
    out[7] = 0.0f;
    out[11] = 0.0f;
    out[12] = -(s.x * eye.x + s.y * eye.y + s.z * eye.z);
    out[13] = -(u.x * eye.x + u.y * eye.y + u.z * eye.z);
    out[14] = f.x * eye.x + f.y * eye.y + f.z * eye.z;
    out[15] = 1.0f;
}

void LookAt(Vec3 eye, Vec3 center, Vec3 up) {
    Matrix4 view;
    BuildLookAt(view, eye, center, up);
    glMultMatrixf(view.m);
}

FrustumBounds PerspectiveBounds(float fovyDegrees, float aspect, float zNear) {
    // 3.14159 / 360 turns the full angle in degrees into the half angle in radians; the short
    // constant is deliberate and makes a 90 degree view very slightly narrower than 90.
    // The angle, the tangent and the product with zNear are worked in double and rounded to a
    // 32-bit float once.
    FrustumBounds bounds;
    bounds.top = static_cast<float>(zNear * std::tan(fovyDegrees * 3.14159 / 360.0));
    bounds.bottom = -bounds.top;
    bounds.right = bounds.top * aspect;
    bounds.left = bounds.bottom * aspect;
    return bounds;
}

void Perspective(float fovyDegrees, float aspect, float zNear, float zFar) {
    const FrustumBounds b = PerspectiveBounds(fovyDegrees, aspect, zNear);
    glFrustum(b.left, b.right, b.bottom, b.top, zNear, zFar);
}
