// Matrix builders: model transforms, the camera view and the perspective projection.
#pragma once

#include "common/matrix4.h"
#include "common/vec3.h"

// out = T(position) * Ry(rotation.y) * Rx(rotation.x) * Rz(rotation.z).
void SetTransform(Matrix4& out, Vec3 rotation, Vec3 position);

// As SetTransform, with the model's own axes scaled first.
void SetScaledTransform(Matrix4& out, Vec3 scale, Vec3 rotation, Vec3 position);

// Builds the view matrix of eye, center and up (neither s nor u normalised) without GL.
void BuildLookAt(Matrix4& out, Vec3 eye, Vec3 center, Vec3 up);

// Multiplies the current GL matrix by the view matrix.
void LookAt(Vec3 eye, Vec3 center, Vec3 up);

// The near-plane rectangle of a perspective view, as 32-bit floats.
struct FrustumBounds {
    float left;
    float right;
    float bottom;
    float top;
};

// The rectangle Perspective hands to glFrustum, computed without GL.
FrustumBounds PerspectiveBounds(float fovyDegrees, float aspect, float zNear);

// One glFrustum on the current GL matrix from a vertical field of view in degrees.
void Perspective(float fovyDegrees, float aspect, float zNear, float zFar);
