/*
 * Sorts a model's triangles by whether their front is turned away from or toward the centre of its
 * bounds, and adds up the area on each side. CountFacing takes each face's normal from its winding
 * and compares it with the line from the centre to the middle of the face. SeenFromInside then
 * decides from the areas alone, so many tiny faces cannot outvote a few large ones.
 */
#include "tools/inspect/model_facing.h"

#include <cmath>

namespace {

struct D3 {
    double x, y, z;
};

// Widened to double before subtracting, so close float coordinates lose no further precision.
D3 Difference(const Vec3& a, const Vec3& b) {
    return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
}

D3 Cross(const D3& a, const D3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const D3& a, const D3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Length(const D3& a) {
    return std::sqrt(Dot(a, a));
}

// A face counts as turned toward or away from the centre only when its normal is at least
// this far (as a cosine) from lying across the line to the centre.
constexpr double kClearCosine = 0.1;

} // namespace

FacingCounts CountFacing(const Model& model) {
    FacingCounts counts{};
    const Vec3 centre{(model.boundsMin.x + model.boundsMax.x) * 0.5f,
                      (model.boundsMin.y + model.boundsMax.y) * 0.5f,
                      (model.boundsMin.z + model.boundsMax.z) * 0.5f};
    for (uint32_t f = 0; f < model.faceCount; ++f) {
        const uint32_t* index = model.faces[f].index;
        // A face with an index past the vertices is counted as edge-on but adds no area and skips
        // the normals test.
        if (index[0] >= model.vertexCount || index[1] >= model.vertexCount ||
            index[2] >= model.vertexCount) {
            ++counts.edgeOn;
            continue;
        }
        const Vec3& a = model.vertices[index[0]].position;
        const Vec3& b = model.vertices[index[1]].position;
        const Vec3& c = model.vertices[index[2]].position;
        // The cross product is twice the triangle's area long: (0,0,0), (1,0,0), (0,1,0) gives
        // (0,0,1) and an area of 0.5.
        const D3 normal = Cross(Difference(b, a), Difference(c, a));
        const double area = Length(normal) * 0.5;
        if (model.hasNormals != 0) {
            const Vec3& na = model.vertices[index[0]].normal;
            const Vec3& nb = model.vertices[index[1]].normal;
            const Vec3& nc = model.vertices[index[2]].normal;
            // The three vertex normals are summed without scaling, since only the sign of the dot
            // product is used.
            const D3 given{double(na.x) + nb.x + nc.x, double(na.y) + nb.y + nc.y,
                           double(na.z) + nb.z + nc.z};
            if (Dot(given, normal) < 0.0) {
                ++counts.againstNormals;
            }
        }
        counts.totalArea += area;
        const Vec3 mid{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f,
                       (a.z + b.z + c.z) / 3.0f};
        const D3 away = Difference(mid, centre);
        const double scale = Length(normal) * Length(away);
        // A face without area, or one centred exactly on the centre, has scale 0; it gets cosine 0
        // and lands in edge-on instead of dividing by zero.
        const double cosine = scale > 0.0 ? Dot(normal, away) / scale : 0.0;
        if (cosine > kClearCosine) {
            ++counts.outward;
            counts.outwardArea += area;
        } else if (cosine < -kClearCosine) {
            ++counts.inward;
            counts.inwardArea += area;
        } else {
            ++counts.edgeOn;
            const double length = Length(normal);
            // Multiplying by the length avoids a division. Upright and degenerate faces pass
            // neither test, so up and down together may fall short of edgeOn.
            if (length > 0.0 && normal.y > kClearCosine * length) {
                ++counts.edgeOnUp;
            } else if (length > 0.0 && normal.y < -kClearCosine * length) {
                ++counts.edgeOnDown;
            }
        }
    }
    return counts;
}

bool SeenFromInside(const FacingCounts& counts) {
    // Edge-on area counts in the total and so weighs against a yes. With a total of 10 and 6
    // inward, 1 outward passes (6 > 5 and 6 > 3) but 3 outward fails (6 > 9). A model without area
    // gives false.
    return counts.inwardArea > 0.5 * counts.totalArea &&
           counts.inwardArea > 3.0 * counts.outwardArea;
}
