// How near and how far a placed model comes to a point, and how large its texels can look from
// a camera that moves inside a box: the facts that let the scene change its draw order and its
// texture filters without changing a pixel, worked out from the model and the camera alone.
#pragma once

#include "common/vec3.h"
#include "render/model.h"

// Where the eye can be and how it looks: anywhere in the box from eyeMin to eyeMax, in any
// heading, always level (the view's up is +y and its axis horizontal).
struct CameraReach {
    Vec3 eyeMin;
    Vec3 eyeMax;
    float tanHalfHeight;    // tangent of half the vertical field of view
    float pixelsPerTangent; // the focal length in pixels: a pixel is 1/this of a tangent
};

// The farthest any vertex of the model, as placed by its transform, lies from the point; the
// farthest point of every triangle is one of its corners.
float FarthestVertexDistance(const Model& model, Vec3 point);

// The nearest the plane of any of the model's triangles, as placed, comes to the point: no
// point of the model's surface is nearer. 0 for a model with no triangles.
float NearestFacePlaneDistance(const Model& model, Vec3 point);

// The most texels of a width x height texture that one pixel's step can cross on any triangle
// of the model the camera can see, from anywhere it can be: at most 1 and the texture is only
// ever magnified. Infinite when some triangle can be seen edge-on. 0 when nothing can be seen.
float LargestTexelsPerPixel(const Model& model, int width, int height, const CameraReach& reach);
