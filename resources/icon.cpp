// The application icon, drawn by code at each size so that every size is crisp: a checkered
// green disc with a blue wedge craft pushing the red and white ball. The window's icon and the
// desktop's icon files are both drawn here.
#include "resources/resources.h"

#include <cmath>
#include <cstdint>

namespace {

struct Rgba {
    float r, g, b, a;
};

bool InsideTriangle(float px, float py, const float* t) {
    auto side = [](float ax, float ay, float bx, float by, float x, float y) {
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    };
    const float d1 = side(t[0], t[1], t[2], t[3], px, py);
    const float d2 = side(t[2], t[3], t[4], t[5], px, py);
    const float d3 = side(t[4], t[5], t[0], t[1], px, py);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The picture in unit coordinates (0..1, y down).
Rgba Sample(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    if (dx * dx + dy * dy > 0.48f * 0.48f) {
        return {0, 0, 0, 0};
    }
    const float ballX = 0.70f, ballY = 0.34f;
    if ((x - ballX) * (x - ballX) + (y - ballY) * (y - ballY) < 0.11f * 0.11f) {
        // The game's ball: red panels either side of a white one.
        return std::fabs(x - ballX) < 0.04f ? Rgba{1.0f, 1.0f, 1.0f, 1}
                                            : Rgba{0.85f, 0.1f, 0.12f, 1};
    }
    const float craft[6] = {0.58f, 0.42f, 0.18f, 0.60f, 0.34f, 0.82f};
    if (InsideTriangle(x, y, craft)) {
        return {0.15f, 0.35f, 0.95f, 1};
    }
    const bool light = (static_cast<int>(x * 6) + static_cast<int>(y * 6)) % 2 == 0;
    return light ? Rgba{0.35f, 0.75f, 0.3f, 1} : Rgba{0.2f, 0.55f, 0.2f, 1};
}

} // namespace

void DrawIcon(uint8_t* out, int size) {
    constexpr int kSub = 4; // 4 x 4 samples per pixel smooth the edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba s =
                        Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            }
            uint8_t* p = out + (py * size + px) * 4;
            const float a = sum.a / (kSub * kSub);
            const float inv = sum.a > 0 ? 1.0f / sum.a : 0.0f;
            p[0] = static_cast<uint8_t>(std::lround(sum.r * inv * 255));
            p[1] = static_cast<uint8_t>(std::lround(sum.g * inv * 255));
            p[2] = static_cast<uint8_t>(std::lround(sum.b * inv * 255));
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
}

namespace {

uint8_t g_icon48[48 * 48 * 4];
uint8_t g_icon32[32 * 32 * 4];
uint8_t g_icon16[16 * 16 * 4];

} // namespace

IconImage LoadIconImage(int size) {
    uint8_t* pixels = size == 48   ? g_icon48
                      : size == 32 ? g_icon32
                      : size == 16 ? g_icon16
                                   : nullptr;
    if (pixels == nullptr) {
        return {0, nullptr};
    }
    if (pixels[(size / 2 * size + size / 2) * 4 + 3] == 0) {
        DrawIcon(pixels, size);
    }
    return {size, pixels};
}
