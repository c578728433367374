#include "render/alpha_rule.h"

#include <cstring>

namespace {

// The modes go by number; the names of the ALPHA words that select them do not describe
// them all (mode 4, "RED", makes white transparent).
template <int32_t mode> void MakeTexel(const uint8_t* in, uint8_t* out) {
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

// Four pixels are fetched at once (twelve bytes) and their four texels stored at once, the
// pixels left over one by one: a few memory accesses a block instead of seven a pixel, which
// the sanitizer builds feel at start-up with a megapixel of textures to turn.
template <int32_t mode> void ApplyRule(const uint8_t* rgb, std::size_t pixelCount, uint8_t* rgba) {
    constexpr std::size_t kBlock = 4;
    std::size_t i = 0;
    for (; i + kBlock <= pixelCount; i += kBlock) {
        uint8_t in[3 * kBlock];
        uint8_t out[4 * kBlock];
        std::memcpy(in, rgb + 3 * i, sizeof in);
        for (std::size_t k = 0; k < kBlock; ++k) {
            MakeTexel<mode>(in + 3 * k, out + 4 * k);
        }
        std::memcpy(rgba + 4 * i, out, sizeof out);
    }
    for (; i < pixelCount; ++i) {
        uint8_t in[3];
        uint8_t out[4];
        std::memcpy(in, rgb + 3 * i, sizeof in);
        MakeTexel<mode>(in, out);
        std::memcpy(rgba + 4 * i, out, sizeof out);
    }
}

} // namespace

void ApplyAlphaRule(const uint8_t* rgb, std::size_t pixelCount, int32_t mode, uint8_t* rgba) {
    switch (mode) {
    case 1:
        return ApplyRule<1>(rgb, pixelCount, rgba);
    case 2:
        return ApplyRule<2>(rgb, pixelCount, rgba);
    case 3:
        return ApplyRule<3>(rgb, pixelCount, rgba);
    case 4:
        return ApplyRule<4>(rgb, pixelCount, rgba);
    case 5:
        return ApplyRule<5>(rgb, pixelCount, rgba);
    case 6:
        return ApplyRule<6>(rgb, pixelCount, rgba);
    case 7:
        return ApplyRule<7>(rgb, pixelCount, rgba);
    case 8:
        return ApplyRule<8>(rgb, pixelCount, rgba);
    default:
        return ApplyRule<0>(rgb, pixelCount, rgba);
    }
}
