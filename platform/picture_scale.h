// Scales the game's picture up on the CPU, with the linear filter GL's blit uses: a
// software renderer would otherwise push every pixel of a large screen through a shader.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// For each output pixel along one axis: the first of the two source pixels it blends and the
// second one's weight in 256ths. Edges clamp, as GL_CLAMP_TO_EDGE does.
struct ScaleAxis {
    std::vector<uint16_t> first;
    std::vector<uint8_t> weight;
};

// The axis from `from` source pixels to `to` output pixels, pixel centres mapped onto pixel
// centres; empty when either count is not positive.
ScaleAxis MakeScaleAxis(int from, int to);

struct PictureScaler {
    ScaleAxis across, down;
    // Each output pixel's weight across, once for each of its four bytes.
    std::vector<uint16_t> acrossLanes;
    int sourceWidth = 0, sourceHeight = 0;
    // Two source rows scaled across, and which source rows they hold (-1: none yet).
    std::array<std::vector<uint32_t>, 2> rows;
    std::array<int, 2> rowHeld = {-1, -1};
};

// A scaler from a source of the given size to an output of the given size; false (and an
// empty scaler) when a size is not positive.
bool MakePictureScaler(PictureScaler& scaler, int sourceWidth, int sourceHeight, int outWidth,
                       int outHeight);

// Scales a 5-6-5 source whose first row is the bottom one (as glReadPixels gives it) into
// 0x00RRGGBB pixels, top row first, `outStride` pixels from one output row to the next.
void ScalePicture565(PictureScaler& scaler, const uint16_t* bottomUp, uint32_t* out, int outStride);
