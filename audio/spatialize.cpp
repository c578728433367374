#include "audio/spatialize.h"

#include "common/vec3.h"

#include <cmath>

namespace {

// (1 - |cos|) x 16 samples, truncated; a broken direction (NaN) gives no lead at all.
int32_t EarLead(float facing) {
    const float lead = (1.0f - facing) * static_cast<float>(kVoiceHistory);
    if (!(lead > 0.0f)) {
        return 0;
    }
    if (lead >= static_cast<float>(kVoiceHistory)) {
        return kVoiceHistory;
    }
    return static_cast<int32_t>(lead);
}

// The unit vector of v's horizontal part, or zero when that part's length is zero (also when
// x and z are too small for their squares, unlike Normalize, which leaves such a vector as it
// is). With y zero the length is that of (x, z) alone: adding 0 * 0 changes no sum.
Vec3 HorizontalUnit(Vec3 v) {
    const Vec3 flat = {v.x, 0.0f, v.z};
    const float length = Length(flat);
    if (length == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {flat.x / length, 0.0f, flat.z / length};
}

} // namespace

void Spatialize(Voice& voice, const Vec3& source, const Vec3& eye, const Vec3& lookAt,
                float hearingRange) {
    const Vec3 toSource = Sub(source, eye);
    const float distance = Length(toSource);

    // 10 world units closer since the last pass plays a whole rate step higher.
    voice.rate = (voice.lastDistance - distance) / 10.0f + voice.baseRate;
    voice.lastDistance = distance;

    // With no hearing range at all nothing is heard, rather than dividing by zero.
    if (!(hearingRange > 0.0f)) {
        voice.gainLeft = 0.0f;
        voice.gainRight = 0.0f;
        return;
    }
    const float attenuation = (hearingRange - distance) / hearingRange;
    if (!(attenuation > 0.0f)) {
        voice.gainLeft = 0.0f;
        voice.gainRight = 0.0f;
        return;
    }

    // Direction is judged in the horizontal plane only.
    const Vec3 n = HorizontalUnit(toSource);
    const Vec3 u = HorizontalUnit(Sub(lookAt, eye));
    const float cosine = u.x * n.x + u.z * n.z;
    // Along the listener's right hand (-u.z, 0, u.x), the right of the camera's view.
    const float toRight = u.x * n.z - u.z * n.x;

    voice.behindWeight = cosine < 0.0f ? -cosine : 0.0f;
    voice.dryWeight = 1.0f - voice.behindWeight;
    const float facing = std::fabs(cosine);

    if (toRight >= 0.0f) {
        voice.gainRight = attenuation;
        voice.gainLeft = attenuation * facing;
        voice.offsetRight = EarLead(facing);
        voice.offsetLeft = 0;
    } else {
        voice.gainLeft = attenuation;
        voice.gainRight = attenuation * facing;
        voice.offsetLeft = EarLead(facing);
        voice.offsetRight = 0;
    }
}
