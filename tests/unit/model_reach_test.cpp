// How near and far a placed model comes to a point, and how many texels a pixel's step can
// cross on it from a camera that moves in a box: against figures worked out by hand.
#include "render/model_reach.h"
#include "render/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A model over arrays the test owns.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    Model model{};

    Mesh(std::vector<Vertex> v, std::vector<Face> f) : vertices(std::move(v)), faces(std::move(f)) {
        SetIdentity(model.transform);
        model.vertices = vertices.data();
        model.vertexCount = static_cast<uint32_t>(vertices.size());
        model.faces = faces.data();
        model.faceCount = static_cast<uint32_t>(faces.size());
    }
};

// The cube from -1 to 1 on every axis, its faces turned inward.
Mesh Cube() {
    std::vector<Vertex> v;
    v.reserve(8);
    for (int i = 0; i < 8; ++i) {
        v.push_back({{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f},
                     {},
                     {0.0f, 0.0f}});
    }
    // Two triangles a side: -x, +x, -y, +y, -z, +z.
    return Mesh(v, {{{0, 2, 6}},
                    {{0, 6, 4}},
                    {{1, 5, 7}},
                    {{1, 7, 3}},
                    {{0, 4, 5}},
                    {{0, 5, 1}},
                    {{2, 3, 7}},
                    {{2, 7, 6}},
                    {{0, 1, 3}},
                    {{0, 3, 2}},
                    {{4, 6, 7}},
                    {{4, 7, 5}}});
}

// A 2 x 2 square in the plane z = -10 facing +z, the texture once across it.
Mesh Plate(float y = 0.0f) {
    return Mesh({{{-1.0f, y - 1.0f, -10.0f}, {}, {0.0f, 0.0f}},
                 {{1.0f, y - 1.0f, -10.0f}, {}, {1.0f, 0.0f}},
                 {{1.0f, y + 1.0f, -10.0f}, {}, {1.0f, 1.0f}},
                 {{-1.0f, y + 1.0f, -10.0f}, {}, {0.0f, 1.0f}}},
                {{{0, 1, 2}}, {{0, 2, 3}}});
}

CameraReach PointCamera(Vec3 eye, float tanHalfHeight, float pixelsPerTangent) {
    return {eye, eye, tanHalfHeight, pixelsPerTangent};
}

TEST(ModelReachTest, FarthestVertexAndNearestFacePlaneOfAPlacedCube) {
    Mesh cube = Cube();
    SetScaledTransform(cube.model.transform, {2.0f, 2.0f, 2.0f}, {}, {5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(FarthestVertexDistance(cube.model, {5.0f, 0.0f, 0.0f}), 2.0f * std::sqrt(3.0f),
                1e-5f);
    EXPECT_NEAR(FarthestVertexDistance(cube.model, {0.0f, 0.0f, 0.0f}),
                std::sqrt(49.0f + 4.0f + 4.0f), 1e-5f);
    // From the centre every side is 2 away; from one unit up the top is 1 away.
    EXPECT_NEAR(NearestFacePlaneDistance(cube.model, {5.0f, 0.0f, 0.0f}), 2.0f, 1e-5f);
    EXPECT_NEAR(NearestFacePlaneDistance(cube.model, {5.0f, 1.0f, 0.0f}), 1.0f, 1e-5f);
    // The bounds never fall on the wrong side of the true distances.
    EXPECT_GE(FarthestVertexDistance(cube.model, {5.0f, 0.0f, 0.0f}), 2.0f * std::sqrt(3.0f));
    EXPECT_LE(NearestFacePlaneDistance(cube.model, {5.0f, 0.0f, 0.0f}), 2.0f);
}

TEST(ModelReachTest, AModelWithoutTrianglesIsNowhere) {
    Mesh empty({}, {});
    EXPECT_EQ(NearestFacePlaneDistance(empty.model, {0.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(FarthestVertexDistance(empty.model, {1.0f, 0.0f, 0.0f}), 0.0f);
    // A face naming a vertex past the array is never drawn, so it counts for nothing.
    Mesh broken({{{0.0f, 0.0f, -5.0f}, {}, {0.0f, 0.0f}}}, {{{0, 1, 2}}});
    EXPECT_EQ(NearestFacePlaneDistance(broken.model, {0.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(LargestTexelsPerPixel(broken.model, 64, 64, PointCamera({}, 1.0f, 100.0f)), 0.0f);
}

// 64 texels over 2 units at distance 10, a pixel 1/100 of a tangent: 32 * 10 / 100 = 3.2
// texels per pixel straight ahead; the bound takes the far corner, sqrt(102) away.
TEST(ModelReachTest, TexelsPerPixelOfAPlateAhead) {
    const Mesh plate = Plate();
    const float straight = 3.2f;
    const float bound = 32.0f * 102.0f / 10.0f / 100.0f;
    const float seen = LargestTexelsPerPixel(plate.model, 64, 64, PointCamera({}, 1.0f, 100.0f));
    EXPECT_GE(seen, straight);
    EXPECT_NEAR(seen, bound, 1e-4f);
    EXPECT_NEAR(LargestTexelsPerPixel(plate.model, 32, 64, PointCamera({}, 1.0f, 100.0f)), bound,
                1e-4f)
        << "the larger of the two directions counts";
    EXPECT_NEAR(LargestTexelsPerPixel(plate.model, 16, 16, PointCamera({}, 1.0f, 100.0f)),
                bound / 4.0f, 1e-4f);
    EXPECT_NEAR(LargestTexelsPerPixel(plate.model, 64, 64, PointCamera({}, 1.0f, 400.0f)),
                bound / 4.0f, 1e-4f)
        << "a longer lens enlarges";
}

TEST(ModelReachTest, TheFarthestCornerOfTheEyesBoxCounts) {
    const Mesh plate = Plate();
    // From z = +10 the plate is 20 away: twice the texels per pixel, and a little more for the
    // slant from the box's far corners.
    const CameraReach box{{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f}, 1.0f, 100.0f};
    const float fromBack = 32.0f * (4.0f + 1.0f + 400.0f) / 20.0f / 100.0f;
    EXPECT_NEAR(LargestTexelsPerPixel(plate.model, 64, 64, box), fromBack, 1e-3f);
}

TEST(ModelReachTest, AnEyeThatCanReachThePlaneSeesItEdgeOn) {
    const Mesh plate = Plate();
    const CameraReach box{{0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 100.0f};
    EXPECT_EQ(LargestTexelsPerPixel(plate.model, 64, 64, box),
              std::numeric_limits<float>::infinity());
}

TEST(ModelReachTest, TrianglesAboveOrBelowALevelViewDoNotCount) {
    // Centred 30 above the eye at distance 10: with half a view of tangent 1 it cannot be seen.
    const Mesh high = Plate(30.0f);
    const Mesh low = Plate(-30.0f);
    EXPECT_EQ(LargestTexelsPerPixel(high.model, 64, 64, PointCamera({}, 1.0f, 100.0f)), 0.0f);
    EXPECT_EQ(LargestTexelsPerPixel(low.model, 64, 64, PointCamera({}, 1.0f, 100.0f)), 0.0f);
    // With a view three times as tall its lowest edge, 29 up over at most sqrt(101) across,
    // can be seen.
    EXPECT_GT(LargestTexelsPerPixel(high.model, 64, 64, PointCamera({}, 3.0f, 100.0f)), 0.0f);
}

} // namespace
