// The matrix builders: model transforms against the composed rotations, the view matrix and
// the perspective rectangle.
#include "render/transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The float nearest to pi/2 lies slightly above it, so its cosine is about -4e-8 and not zero. The
// quarter-turn test therefore compares with a tolerance of 1e-6.
constexpr float kHalfPi = 1.5707964f;

using Mat3 = double[3][3];

// Plain row-by-column product. out is written while a and b are still being read, so it must be
// neither of them; ComposedRotation keeps xz apart from its result for this reason.
void Multiply(const Mat3& a, const Mat3& b, Mat3& out) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
        }
    }
}

// Ry * Rx * Rz built from the three right-handed elementary rotations, in double.
void ComposedRotation(Vec3 rotation, Mat3& out) {
    // Sines and cosines are narrowed to float first and only then widened, so the expected values
    // start from single-precision factors and just the products and sums are worked in double.
    const double cx = static_cast<float>(std::cos(rotation.x));
    const double sx = static_cast<float>(std::sin(rotation.x));
    const double cy = static_cast<float>(std::cos(rotation.y));
    const double sy = static_cast<float>(std::sin(rotation.y));
    const double cz = static_cast<float>(std::cos(rotation.z));
    const double sz = static_cast<float>(std::sin(rotation.z));
    const Mat3 rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const Mat3 ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const Mat3 rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    Mat3 xz;
    // The rightmost factor acts first on a column vector: the turn about z, then x, then y.
    // Swapping the two calls' operands would describe another orientation.
    Multiply(rx, rz, xz);
    Multiply(ry, xz, out);
}

TEST(SetTransformTest, MatchesTheComposedRotationsAndTranslation) {
    const Vec3 rotations[] = {{0.3f, -1.2f, 2.5f}, {-2.0f, 0.7f, -0.4f}, {3.0f, 3.0f, 3.0f}};
    for (const Vec3& rotation : rotations) {
        Matrix4 m;
        SetTransform(m, rotation, Vec3{4.0f, -5.0f, 6.5f});
        Mat3 expected;
        ComposedRotation(rotation, expected);
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                // Matrix4 is stored column by column while Mat3 is indexed row first, so row 2 of
                // column 1 is m[6] against expected[2][1].
                EXPECT_NEAR(m[col * 4 + row], expected[row][col], 2e-7)
                    << "element " << col * 4 + row;
            }
            EXPECT_EQ(m[col * 4 + 3], 0.0f);
        }
        // The position must arrive unrounded and unrotated in the fourth column, hence exact
        // comparison here and a tolerance only for the rotation part.
        EXPECT_EQ(m[12], 4.0f);
        EXPECT_EQ(m[13], -5.0f);
        EXPECT_EQ(m[14], 6.5f);
        EXPECT_EQ(m[15], 1.0f);
    }
}

TEST(SetTransformTest, ElementaryTurnsPointTheModelAxesWhereExpected) {
    struct Case {
        Vec3 rotation;
        int element;
        float value;
    };
    // Element numbers are column * 4 + row. For the quarter heading, element 2 is row 2 of column
    // 0, which is -sin = -1, and element 8 is row 0 of column 2, which is +sin = 1.
    const Case cases[] = {
        // A quarter heading turns the model's +x toward world -z and its +z toward +x.
        {{0, kHalfPi, 0}, 0, 0.0f},
        {{0, kHalfPi, 0}, 2, -1.0f},
        {{0, kHalfPi, 0}, 8, 1.0f},
        {{0, kHalfPi, 0}, 10, 0.0f},
        // A quarter turn about x takes the model's +y to +z.
        {{kHalfPi, 0, 0}, 9, -1.0f},
        {{kHalfPi, 0, 0}, 6, 1.0f},
        {{kHalfPi, 0, 0}, 5, 0.0f},
        // A quarter turn about z takes +x to +y.
        {{0, 0, kHalfPi}, 1, 1.0f},
        {{0, 0, kHalfPi}, 4, -1.0f},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        SetTransform(m, c.rotation, Vec3{0, 0, 0});
        EXPECT_NEAR(m[c.element], c.value, 1e-6) << "element " << c.element;
    }
}

TEST(SetTransformTest, NoRotationGivesTheIdentityWithThePosition) {
    Matrix4 m;
    SetTransform(m, Vec3{0, 0, 0}, Vec3{1.5f, 2.0f, -3.0f});
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, 2.0f, -3.0f, 1};
    for (int i = 0; i < 16; ++i) {
        // Floating-point equality treats -0 and 0 as the same, so a zero sine that comes out
        // negated still passes.
        EXPECT_EQ(m[i], expected[i]) << "element " << i;
    }
}

TEST(SetScaledTransformTest, ScalesEachColumnByItsAxis) {
    const Vec3 rotation{0.4f, 1.1f, -0.6f};
    const Vec3 position{1, 2, 3};
    Matrix4 plain;
    SetTransform(plain, rotation, position);

    Matrix4 unit;
    SetScaledTransform(unit, Vec3{1, 1, 1}, rotation, position);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(unit[i], plain[i]) << "scale 1 is SetTransform, element " << i;
    }

    Matrix4 scaled;
    SetScaledTransform(scaled, Vec3{2, 3, 0.5f}, rotation, position);
    // Columns 0 to 2 take the x, y and z scale; the bottom row and the position keep a factor of
    // 1, so scaling never moves the model.
    const float factor[16] = {2, 2, 2, 1, 3, 3, 3, 1, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1, 1};
    for (int i = 0; i < 16; ++i) {
        // Exact equality holds only if each element is the finished unscaled float times its
        // scale. With a factor of 3, another order of multiplication could round differently.
        EXPECT_EQ(scaled[i], plain[i] * factor[i]) << "element " << i;
    }
}

TEST(BuildLookAtTest, ViewMatrices) {
    struct Case {
        const char* what;
        Vec3 eye, center, up;
        float expected[16];
    };
    // The last column is minus each row's dot product with the eye. Looking along +x from (1, 0,
    // 0), the third row is (-1, 0, 0), so element 14 is 1.
    const Case cases[] = {
        {"looking down -z from (0, 1, 2): a pure move",
         {0, 1, 2},
         {0, 1, 0},
         {0, 1, 0},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, -2, 1}},
        {"eye on the center: zero rows, no division",
         {3, 1, 2},
         {3, 1, 2},
         {0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"an up of length 2 scales the first two rows, uncorrected",
         {0, 0, 0},
         {0, 0, -5},
         {0, 2, 0},
         {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"looking along +x: the view direction goes to -z",
         {1, 0, 0},
         {4, 0, 0},
         {0, 1, 0},
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        BuildLookAt(m, c.eye, c.center, c.up);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m[i], c.expected[i]) << c.what << ", element " << i;
        }
    }
}

TEST(PerspectiveBoundsTest, UsesTheShortenedHalfTurn) {
    const FrustumBounds shell = PerspectiveBounds(45.0f, 4.0f / 3.0f, 0.25f);
    // Both values as given to 8 digits.
    EXPECT_NEAR(shell.top, 0.10355330, 5e-9);
    EXPECT_EQ(shell.bottom, -shell.top);
    EXPECT_NEAR(shell.right, 0.13807106, 5e-9);
    EXPECT_EQ(shell.left, -shell.right);

    // With 3.14159 instead of pi a right angle is a hair narrower than 90 degrees.
    // The whole product is worked in double and rounded once.
    const FrustumBounds right = PerspectiveBounds(90.0f, 1.0f, 2.0f);
    // Doubling is exact in binary, so this check cannot tell one rounding from two. The 0.3f case
    // below can, and it uses the float's own value, not decimal 0.3.
    EXPECT_EQ(right.top, static_cast<float>(2.0 * std::tan(90.0 * 3.14159 / 360.0)));
    EXPECT_NEAR(right.top, 2.0 * 0.9999987, 2e-7);
    EXPECT_LT(right.top, 2.0f);
    const FrustumBounds odd = PerspectiveBounds(37.0f, 1.0f, 0.3f);
    EXPECT_EQ(odd.top, static_cast<float>(0.3f * std::tan(37.0 * 3.14159 / 360.0)));
}

} // namespace
