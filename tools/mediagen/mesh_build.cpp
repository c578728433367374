/*
 * Builds a Mesh by appending to it, and chooses each triangle's winding from a facing vector kept
 * apart from the stored normal. AddProjectedPolygon works out texture coordinates and passes them
 * to AddPolygon, which adds fresh vertices and a fan of faces; AddFacingTriangle joins vertices
 * added earlier. Both face writers push one facing entry per face, so the two lists stay parallel.
 */
#include "mesh_build.h"

#include <cmath>

V3 Add(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Scale(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged, which avoids dividing by zero.
V3 Normalized(V3 a) {
    const double len = std::sqrt(Dot(a, a));
    return len > 0.0 ? Scale(a, 1.0 / len) : a;
}

V3 LightDirection() {
    return Normalized(V3{-1500.0, 2000.0, -250.0});
}

// The edges land on texel centres: x = 0, w = 8 in a 64-wide image gives u from 0.5/64 to 7.5/64.
UvRect TexelRect(int x, int y, int w, int h, int width, int height) {
    return {(x + 0.5) / width, (y + 0.5) / height, (x + w - 0.5) / width, (y + h - 0.5) / height};
}

void MapUv(const UvRect& rect, double s, double t, double uv[2]) {
    uv[0] = rect.u0 + (rect.u1 - rect.u0) * s;
    uv[1] = rect.v0 + (rect.v1 - rect.v0) * t;
}

uint32_t AddVertex(Mesh& mesh, V3 position, V3 normal, const double uv[2]) {
    MeshVertex v{};
    v.position[0] = position.x;
    v.position[1] = position.y;
    v.position[2] = position.z;
    v.normal[0] = normal.x;
    v.normal[1] = normal.y;
    v.normal[2] = normal.z;
    v.uv[0] = uv[0];
    v.uv[1] = uv[1];
    mesh.vertices.push_back(v);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void AddPolygon(Mesh& mesh, const std::vector<V3>& corners,
                const std::vector<std::array<double, 2>>& uvs, V3 facing, V3 fileNormal) {
    // uvs needs an entry for every corner, as it is indexed alongside them.
    const size_t n = corners.size();
    // Newell's normal tells which way the corners run.
    V3 winding{0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        winding = Add(winding, Cross(corners[i], corners[(i + 1) % n]));
    }
    // A unit square in the order (0,0,0), (1,0,0), (1,0,1), (0,0,1) sums to y = -2, so facing up
    // it is reversed.
    const bool reverse = Dot(winding, facing) < 0.0;
    std::vector<uint32_t> ids;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = reverse ? n - 1 - k : k;
        ids.push_back(AddVertex(mesh, corners[i], fileNormal, uvs[i].data()));
    }
    // A quad yields (0,1,2) and (0,2,3); under three corners yield no face.
    for (size_t k = 1; k + 1 < n; ++k) {
        mesh.faces.push_back({ids[0], ids[k], ids[k + 1]});
        mesh.facing.push_back({facing.x, facing.y, facing.z});
    }
}

void AddProjectedPolygon(Mesh& mesh, const std::vector<V3>& corners, V3 uAxis, V3 vAxis,
                         const UvRect& rect, V3 facing, V3 fileNormal) {
    double uMin = 1e30, uMax = -1e30, vMin = 1e30, vMax = -1e30;
    for (const V3& c : corners) {
        const double u = Dot(c, uAxis);
        const double v = Dot(c, vAxis);
        uMin = u < uMin ? u : uMin;
        uMax = u > uMax ? u : uMax;
        vMin = v < vMin ? v : vMin;
        vMax = v > vMax ? v : vMax;
    }
    std::vector<std::array<double, 2>> uvs;
    for (const V3& c : corners) {
        // The axes' lengths cancel in this ratio; a polygon with no extent along an axis takes the
        // middle of the rectangle.
        const double s = uMax > uMin ? (Dot(c, uAxis) - uMin) / (uMax - uMin) : 0.5;
        const double t = vMax > vMin ? (Dot(c, vAxis) - vMin) / (vMax - vMin) : 0.5;
        std::array<double, 2> uv{};
        MapUv(rect, s, t, uv.data());
        uvs.push_back(uv);
    }
    AddPolygon(mesh, corners, uvs, facing, fileNormal);
}

V3 PositionOf(const Mesh& mesh, uint32_t index) {
    const MeshVertex& v = mesh.vertices[index];
    return {v.position[0], v.position[1], v.position[2]};
}

void AddFacingTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, V3 facing) {
    const V3 pa = PositionOf(mesh, a);
    const V3 n = Cross(Sub(PositionOf(mesh, b), pa), Sub(PositionOf(mesh, c), pa));
    // The cross product's length is twice the area, so this drops areas below 5e-13 before either
    // list grows.
    if (Dot(n, n) < 1e-24) {
        return;
    }
    if (Dot(n, facing) >= 0.0) {
        mesh.faces.push_back({a, b, c});
    } else {
        // Swapping two corners flips the normal.
        mesh.faces.push_back({a, c, b});
    }
    mesh.facing.push_back({facing.x, facing.y, facing.z});
}
