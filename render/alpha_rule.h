// The alpha rules: how a texture's alpha (and for one mode its colour) comes from the pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns pixelCount RGB pixels (3 bytes each) into RGBA texels (4 bytes each) by the rule of
// mode. Modes 1 to 8 have rules of their own; every other number gives opaque texels.
void ApplyAlphaRule(const uint8_t* rgb, std::size_t pixelCount, int32_t mode, uint8_t* rgba);
