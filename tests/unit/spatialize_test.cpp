// Placing a voice in space: ear gains, the nearer ear's lead, the dulling behind the listener,
// the Doppler rate and silence at the hearing range.
#include "audio/spatialize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The listener at (2, 1, 3) faces +z, so its right hand points to -x.
constexpr Vec3 kEye = {2.0f, 1.0f, 3.0f};
constexpr Vec3 kLookAt = {2.0f, 1.0f, 8.0f};
constexpr float kRange = 300.0f;

struct Case {
    const char* name;
    Vec3 offset; // source minus eye
    float lastDistance;
    float gainLeft; // expected, as fractions of A
    float gainRight;
    int offsetLeft;
    int offsetRight;
    float behindWeight;
    float rate;
};

// Fields a silent source must leave as the last audible pass set them.
constexpr int kOldOffsetLeft = 7;
constexpr int kOldOffsetRight = 9;
constexpr float kOldBehind = 0.25f;

TEST(SpatializeTest, PlacesTheSourceAroundTheListener) {
    const float s30 = 0.5f;
    const float c30 = 0.8660254f;
    // Leads of 4.75 and 10.6 samples: the nearer ear's lead is truncated, never rounded up.
    const float c475 = 1.0f - 4.75f / 16.0f;
    const float s475 = std::sqrt(1.0f - c475 * c475);
    const float c106 = 1.0f - 10.6f / 16.0f;
    const float s106 = std::sqrt(1.0f - c106 * c106);
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 10, 1, 1, 0, 0, 0, 1},
        {"straight behind", {0, 0, -10}, 10, 1, 1, 0, 0, 1, 1},
        {"exactly right", {-10, 0, 0}, 10, 0, 1, 0, 16, 0, 1},
        {"exactly left", {10, 0, 0}, 10, 1, 0, 16, 0, 0, 1},
        {"overhead (H = 0) counts as right", {0, 10, 0}, 10, 0, 1, 0, 16, 0, 1},
        {"30 degrees right", {-10 * s30, 0, 10 * c30}, 10, c30, 1, 0, 2, 0, 1},
        {"30 degrees left, behind", {10 * s30, 0, -10 * c30}, 10, 1, c30, 2, 0, c30, 1},
        // Height counts in the distance (6 across and 8 up is 10 away) but not in the
        // direction, which is judged across the ground.
        {"30 degrees right, 8 above", {-6 * s30, 8, 6 * c30}, 10, c30, 1, 0, 2, 0, 1},
        {"30 degrees left, behind, 8 below", {6 * s30, -8, -6 * c30}, 10, 1, c30, 2, 0, c30, 1},
        {"a lead of 4.75 on the right", {-10 * s475, 0, 10 * c475}, 10, c475, 1, 0, 4, 0, 1},
        {"a lead of 10.6 on the left", {10 * s106, 0, 10 * c106}, 10, 1, c106, 10, 0, 0, 1},
        {"5 units closer than last pass", {0, 0, 10}, 15, 1, 1, 0, 0, 0, 1.5f},
        {"10 units farther than last pass", {0, 0, 10}, 0, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 source = {kEye.x + c.offset.x, kEye.y + c.offset.y, kEye.z + c.offset.z};
        Voice voice{};
        voice.sourcePosition = SourceAt(source);
        voice.baseRate = 1.0f;
        voice.lastDistance = c.lastDistance;
        Spatialize(voice, source, kEye, kLookAt, kRange);

        const float a = (kRange - 10.0f) / kRange;
        EXPECT_NEAR(voice.gainLeft, c.gainLeft * a, 1e-5f);
        EXPECT_NEAR(voice.gainRight, c.gainRight * a, 1e-5f);
        EXPECT_EQ(voice.offsetLeft, c.offsetLeft);
        EXPECT_EQ(voice.offsetRight, c.offsetRight);
        EXPECT_NEAR(voice.behindWeight, c.behindWeight, 1e-5f);
        EXPECT_FLOAT_EQ(voice.dryWeight, 1.0f - voice.behindWeight);
        EXPECT_NEAR(voice.rate, c.rate, 1e-5f);
        EXPECT_NEAR(voice.lastDistance, 10.0f, 1e-5f);
    }
}

TEST(SpatializeTest, AtOrBeyondTheHearingRangeBothEarsAreSilentAndTheRestIsKept) {
    const struct {
        const char* name;
        Vec3 offset;
        float range;
    } cases[] = {
        {"exactly at the range", {0, 0, 300}, kRange},
        {"beyond it, to the side", {-400, 0, 0}, kRange},
        {"a range of 0", {0, 0, 10}, 0.0f},
        {"a negative range", {0, 0, 10}, -5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 source = {kEye.x + c.offset.x, kEye.y + c.offset.y, kEye.z + c.offset.z};
        Voice voice{};
        voice.sourcePosition = SourceAt(source);
        voice.baseRate = 1.0f;
        voice.gainLeft = voice.gainRight = 0.5f;
        voice.offsetLeft = kOldOffsetLeft;
        voice.offsetRight = kOldOffsetRight;
        voice.behindWeight = kOldBehind;
        voice.dryWeight = 1.0f - kOldBehind;
        const float distance =
            std::sqrt(c.offset.x * c.offset.x + c.offset.y * c.offset.y + c.offset.z * c.offset.z);
        voice.lastDistance = distance;
        Spatialize(voice, source, kEye, kLookAt, c.range);
        EXPECT_EQ(voice.gainLeft, 0.0f);
        EXPECT_EQ(voice.gainRight, 0.0f);
        EXPECT_EQ(voice.offsetLeft, kOldOffsetLeft);
        EXPECT_EQ(voice.offsetRight, kOldOffsetRight);
        EXPECT_EQ(voice.behindWeight, kOldBehind);
        EXPECT_FLOAT_EQ(voice.rate, 1.0f) << "the voice still advances at its own rate";
    }
}

TEST(SpatializeTest, ALookAtOnTheEyeGivesNoFacingAndTheRightEar) {
    const Vec3 source = {kEye.x, kEye.y, kEye.z + 10.0f};
    Voice voice{};
    voice.sourcePosition = SourceAt(source);
    voice.baseRate = 1.0f;
    voice.lastDistance = 10.0f;
    Spatialize(voice, source, kEye, kEye, kRange);
    EXPECT_GT(voice.gainRight, 0.0f);
    EXPECT_EQ(voice.gainLeft, 0.0f);
    EXPECT_EQ(voice.offsetRight, 16);
    EXPECT_EQ(voice.behindWeight, 0.0f);
}

TEST(SpatializeTest, ASourceTooCloseAcrossTheGroundForItsSquaresCountsAsOverhead) {
    // 1e-30 squared underflows to 0: no direction across the ground, so the right ear as
    // straight overhead, not the left that the tiny x alone would point to.
    const Vec3 eye = {0.0f, 0.0f, 0.0f};
    const Vec3 lookAt = {0.0f, 0.0f, 1.0f};
    const Vec3 source = {1e-30f, 10.0f, 0.0f};
    Voice voice{};
    voice.baseRate = 1.0f;
    voice.lastDistance = 10.0f;
    Spatialize(voice, source, eye, lookAt, kRange);
    EXPECT_GT(voice.gainRight, 0.0f);
    EXPECT_EQ(voice.gainLeft, 0.0f);
    EXPECT_EQ(voice.offsetRight, 16);
    EXPECT_EQ(voice.offsetLeft, 0);
}

} // namespace
