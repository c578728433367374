#include "audio/spatialize.h"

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

// The unit vector of (x, z) in the horizontal plane, or zero when (x, z) is zero.
void HorizontalUnit(float x, float z, float& unitX, float& unitZ) {
    const float length = std::sqrt(x * x + z * z);
    if (length != 0.0f) {
        unitX = x / length;
        unitZ = z / length;
    }
}

} // namespace

void Spatialize(Voice& voice, const Vec3& source, const Vec3& eye, const Vec3& lookAt,
                float hearingRange) {
    const float dx = source.x - eye.x;
    const float dy = source.y - eye.y;
    const float dz = source.z - eye.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);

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
    float nx = 0.0f;
    float nz = 0.0f;
    HorizontalUnit(dx, dz, nx, nz);
    float ux = 0.0f;
    float uz = 0.0f;
    HorizontalUnit(lookAt.x - eye.x, lookAt.z - eye.z, ux, uz);
    const float cosine = ux * nx + uz * nz;
    // Along the listener's right hand (-uz, 0, ux), the right of the camera's view.
    const float toRight = ux * nz - uz * nx;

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
