// Small vector type and the helpers the model builders share: flat polygons that wind
// themselves counter-clockwise toward the side they face, and texture-rectangle mapping.
#pragma once

#include "media.h"

#include <vector>

struct V3 {
    double x, y, z;
};

V3 Add(V3 a, V3 b);
V3 Sub(V3 a, V3 b);
V3 Scale(V3 a, double s);
double Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
V3 Normalized(V3 a);

// Unit vector from the field's centre toward the world's one light, which stands high at -x
// (-1500, 2000, -250); across the field its direction changes by less than a degree.
V3 LightDirection();

// A rectangle of a texture in texture coordinates; v = 0 is the image's top row.
struct UvRect {
    double u0, v0, u1, v1;
};

// The texel rectangle (x, y, w, h) of a width x height image, pulled in by half a texel so
// that linear filtering never reaches the neighbouring region.
UvRect TexelRect(int x, int y, int w, int h, int width, int height);
// Point (s, t) of the unit square inside rect.
void MapUv(const UvRect& rect, double s, double t, double uv[2]);

uint32_t AddVertex(Mesh& mesh, V3 position, V3 normal, const double uv[2]);

// A flat convex polygon (corners in order around it, either direction) seen from the side
// `facing` points to; it is split into a fan whose triangles run counter-clockwise seen from
// there. Every corner carries fileNormal and its own uv.
void AddPolygon(Mesh& mesh, const std::vector<V3>& corners,
                const std::vector<std::array<double, 2>>& uvs, V3 facing, V3 fileNormal);

// The same for a polygon whose texture is the planar projection onto axes uAxis and vAxis:
// the corner with the smallest dot product with uAxis gets rect.u0, the largest rect.u1, and
// likewise along vAxis.
void AddProjectedPolygon(Mesh& mesh, const std::vector<V3>& corners, V3 uAxis, V3 vAxis,
                         const UvRect& rect, V3 facing, V3 fileNormal);

// Triangle of existing vertices, wound counter-clockwise seen from the side `facing` points
// to; a triangle without area (two corners at a pole) is left out.
void AddFacingTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, V3 facing);

V3 PositionOf(const Mesh& mesh, uint32_t index);
