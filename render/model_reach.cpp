#include "render/model_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Point {
    double x, y, z;
};

Point Placed(const Matrix4& t, const Vec3& v) {
    const double x = v.x, y = v.y, z = v.z;
    return {t.m[0] * x + t.m[4] * y + t.m[8] * z + t.m[12],
            t.m[1] * x + t.m[5] * y + t.m[9] * z + t.m[13],
            t.m[2] * x + t.m[6] * y + t.m[10] * z + t.m[14]};
}

Point Minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point Cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Point Scaled(Point a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

Point FromVec(Vec3 v) {
    return {v.x, v.y, v.z};
}

uint32_t FaceCount(const Model& model) {
    return model.faces != nullptr && model.vertices != nullptr ? model.faceCount : 0;
}

bool FaceIsDrawn(const Model& model, const Face& face) {
    // The display list skips a face that names a vertex outside the array.
    return face.index[0] < model.vertexCount && face.index[1] < model.vertexCount &&
           face.index[2] < model.vertexCount;
}

// The largest factor by which a 2 x 2 matrix stretches a vector (its largest singular value).
double Stretch(double a, double b, double c, double d) {
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det));
    return std::sqrt((sum + root) / 2.0);
}

} // namespace

float FarthestVertexDistance(const Model& model, Vec3 point) {
    const Point p = FromVec(point);
    double farthest = 0.0;
    const uint32_t count = model.vertices != nullptr ? model.vertexCount : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const Point d = Minus(Placed(model.transform, model.vertices[i].position), p);
        farthest = std::max(farthest, Dot(d, d));
    }
    if (farthest == 0.0) {
        return 0.0f;
    }
    // Rounded up, so the float never falls short of the distance.
    return std::nextafter(static_cast<float>(std::sqrt(farthest)),
                          std::numeric_limits<float>::infinity());
}

float NearestFacePlaneDistance(const Model& model, Vec3 point) {
    const Point p = FromVec(point);
    double nearest = std::numeric_limits<double>::infinity();
    bool any = false;
    for (uint32_t f = 0; f < FaceCount(model); ++f) {
        const Face& face = model.faces[f];
        if (!FaceIsDrawn(model, face)) {
            continue;
        }
        const Point a = Placed(model.transform, model.vertices[face.index[0]].position);
        const Point b = Placed(model.transform, model.vertices[face.index[1]].position);
        const Point c = Placed(model.transform, model.vertices[face.index[2]].position);
        const Point n = Cross(Minus(b, a), Minus(c, a));
        const double length = std::sqrt(Dot(n, n));
        any = true;
        // A triangle without area has no plane; its corners bound it instead.
        double distance = 0.0;
        if (length > 0.0) {
            distance = std::fabs(Dot(Minus(p, a), n)) / length;
        } else {
            const Point corners[3] = {a, b, c};
            distance = std::numeric_limits<double>::infinity();
            for (const Point& corner : corners) {
                distance = std::min(distance, std::sqrt(Dot(Minus(p, corner), Minus(p, corner))));
            }
        }
        nearest = std::min(nearest, distance);
    }
    if (!any) {
        return 0.0f;
    }
    // Rounded down, so the float never overstates the distance.
    return std::nextafter(static_cast<float>(nearest), 0.0f);
}

float LargestTexelsPerPixel(const Model& model, int width, int height, const CameraReach& reach) {
    const Point lo = FromVec(reach.eyeMin);
    const Point hi = FromVec(reach.eyeMax);
    Point eyes[8];
    for (int i = 0; i < 8; ++i) {
        eyes[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    const double eyeFromAxis =
        std::sqrt(std::max(lo.x * lo.x, hi.x * hi.x) + std::max(lo.z * lo.z, hi.z * hi.z));
    const double infinite = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (uint32_t f = 0; f < FaceCount(model); ++f) {
        const Face& face = model.faces[f];
        if (!FaceIsDrawn(model, face)) {
            continue;
        }
        Point p[3];
        double texel[3][2];
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = model.vertices[face.index[k]];
            p[k] = Placed(model.transform, v.position);
            texel[k][0] = v.texCoord[0] * static_cast<double>(width);
            texel[k][1] = v.texCoord[1] * static_cast<double>(height);
        }
        // A level view sees no higher or lower than its half height above or below the eye's
        // plane, over the horizontal distance, which is at most the point's distance from the
        // axis plus the eye's.
        double lowest = infinite, highest = -infinite, widest = 0.0;
        for (const Point& q : p) {
            lowest = std::min(lowest, q.y);
            highest = std::max(highest, q.y);
            widest = std::max(widest, std::sqrt(q.x * q.x + q.z * q.z));
        }
        const double reachUp = reach.tanHalfHeight * (widest + eyeFromAxis);
        if (lowest - hi.y > reachUp || lo.y - highest > reachUp) {
            continue;
        }
        const Point e1 = Minus(p[1], p[0]);
        const Point e2 = Minus(p[2], p[0]);
        Point n = Cross(e1, e2);
        const double area = std::sqrt(Dot(n, n));
        if (area == 0.0) {
            continue; // no area, no fragments
        }
        n = Scaled(n, 1.0 / area);
        // The texel map of the triangle, from its plane (in an orthonormal frame a, b) to the
        // texture: J = T E^-1, with E and T the edges in the plane and in texels.
        const Point a = Scaled(e1, 1.0 / std::sqrt(Dot(e1, e1)));
        const Point b = Cross(n, a);
        const double ea1 = Dot(e1, a), eb1 = Dot(e1, b), ea2 = Dot(e2, a), eb2 = Dot(e2, b);
        const double det = ea1 * eb2 - ea2 * eb1;
        const double t1u = texel[1][0] - texel[0][0], t1v = texel[1][1] - texel[0][1];
        const double t2u = texel[2][0] - texel[0][0], t2v = texel[2][1] - texel[0][1];
        const double j00 = (t1u * eb2 - t2u * eb1) / det;
        const double j01 = (t2u * ea1 - t1u * ea2) / det;
        const double j10 = (t1v * eb2 - t2v * eb1) / det;
        const double j11 = (t2v * ea1 - t1v * ea2) / det;
        const double texelsPerUnit = Stretch(j00, j01, j10, j11);
        // A pixel's step turns the view ray by at most 1 / pixelsPerTangent radians; where the
        // ray meets the plane at distance r, at an angle whose cosine is d / r (d the eye's
        // distance from the plane), that moves the point by at most r^2 / d of a radian's worth.
        // r^2 / d over the eye's box is largest at a corner of the box (a convex function over
        // a positive linear one), and r is largest at a corner of the triangle.
        double worst = 0.0;
        double nearestPlane = infinite, farthestPlane = -infinite;
        for (const Point& eye : eyes) {
            const double d = Dot(Minus(eye, p[0]), n);
            nearestPlane = std::min(nearestPlane, d);
            farthestPlane = std::max(farthestPlane, d);
            double r2 = 0.0;
            for (const Point& q : p) {
                r2 = std::max(r2, Dot(Minus(q, eye), Minus(q, eye)));
            }
            worst = std::max(worst, r2 / std::fabs(d));
        }
        // The eye can reach the plane itself and see the triangle edge-on.
        if (nearestPlane <= 0.0 && farthestPlane >= 0.0) {
            return std::numeric_limits<float>::infinity();
        }
        largest = std::max(largest, texelsPerUnit * worst / reach.pixelsPerTangent);
    }
    return static_cast<float>(largest);
}
