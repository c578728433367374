#include "game/vector_ops.h"

#include <cmath>

namespace {

// No float lies strictly between this bound and the float 24.6, so comparing against it is an
// exact test for float coordinates; the stored wall value is the float 24.6 itself.
constexpr double kFieldBound = 24.599999994039536;

// The half and full turn are these decimal values, not multiples of pi, a quirk kept on
// purpose (docs/quirks.md).
constexpr double kHalfTurn = 3.14159;
constexpr double kFullTurn = 6.28318;

} // namespace

void ClampToField(Vec3& v) {
    if (v.x < -kFieldBound) {
        v.x = -kFieldEdge;
    }
    if (v.x > kFieldBound) {
        v.x = kFieldEdge;
    }
    if (v.z < -kFieldBound) {
        v.z = -kFieldEdge;
    }
    if (v.z > kFieldBound) {
        v.z = kFieldEdge;
    }
}

void WrapAngle(float& a) {
    if (a <= -kHalfTurn) {
        a = static_cast<float>(a + kFullTurn);
    } else if (a > kHalfTurn) {
        a = static_cast<float>(a - kFullTurn);
    }
}

Vec3 Facing(float heading) {
    const float s = static_cast<float>(std::sin(static_cast<double>(heading)));
    const float c = static_cast<float>(std::cos(static_cast<double>(heading)));
    return {s, 0.0f, c};
}
