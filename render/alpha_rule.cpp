#include "render/alpha_rule.h"

namespace {

// The modes go by number; the names of the ALPHA words that select them do not describe
// them all (mode 4, "RED", makes white transparent).
void MakeTexel(const uint8_t* in, int32_t mode, uint8_t* out) {
    const int r = in[0];
    const int g = in[1];
    const int b = in[2];
    const int sum = r + g + b;
    int a = 255;
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    switch (mode) {
    case 1:
        a = sum / 3;
        break;
    case 2:
        // Dark pixels become opaque black, light ones see-through: a shadow from a picture.
        a = 255 - sum / 3;
        out[0] = 0;
        out[1] = 0;
        out[2] = 0;
        break;
    case 3:
        a = sum == 0 ? 0 : 255;
        break;
    case 4:
        a = sum == 765 ? 0 : 255;
        break;
    case 5:
        a = r;
        break;
    case 6:
        a = g;
        break;
    case 7:
        a = b;
        break;
    case 8: {
        // Strongly red pixels vanish; the 1 keeps black from dividing by zero.
        const float redShare = static_cast<float>(r) / static_cast<float>(sum + 1);
        a = (redShare > 0.75f && r > 128) ? 0 : 255;
        break;
    }
    default:
        break;
    }
    out[3] = static_cast<uint8_t>(a);
}

} // namespace

void ApplyAlphaRule(const uint8_t* rgb, std::size_t pixelCount, int32_t mode, uint8_t* rgba) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        MakeTexel(rgb + 3 * i, mode, rgba + 4 * i);
    }
}
