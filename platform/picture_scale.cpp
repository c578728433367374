/*
 * Resamples a 5-6-5 picture into 32-bit pixels in two passes, across and then down.
 * MakePictureScaler works out once, for each output column and row, which source pixels to blend
 * and with what weight; ScalePicture565 then uses those tables for each picture. The scaler also
 * holds two rows already scaled across, which ScalePicture565 overwrites, so one scaler cannot
 * serve two calls at once. With SSE2 the loops handle four pixels at a time, and plain loops
 * finish the rest with the same rounding.
 */
#include "platform/picture_scale.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Repeats each channel's top bits in its low bits, so that the full range is reached: a red of 31
// becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
uint32_t Expand565(uint16_t p) {
    const uint32_t r = (p >> 11) & 0x1f, g = (p >> 5) & 0x3f, b = p & 0x1f;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Blends two 0x00RRGGBB pixels, `w` 256ths of the second, with the red and blue bytes in one
// multiply and green in another: no byte's sum reaches the next one.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) {
    // The weights add up to 256 and the added half rounds to nearest: 0 and 255 with w = 64 give
    // (255 * 64 + 128) >> 8 = 64. Two equal pixels come back unchanged.
    const uint32_t v = 256 - w;
    const uint32_t rb = ((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w + 0x00800080u) >> 8;
    const uint32_t g = ((a & 0x0000ff00u) * v + (b & 0x0000ff00u) * w + 0x00008000u) >> 8;
    return (rb & 0x00ff00ffu) | (g & 0x0000ff00u);
}

void ScaleRowAcross(const PictureScaler& s, const uint16_t* source, uint32_t* out) {
    // Holds the row and one extra pixel, which is why MakePictureScaler refuses a width of 4096 or
    // more.
    uint32_t expanded[4096];
    const int width = s.sourceWidth;
    for (int x = 0; x < width; ++x) {
        expanded[x] = Expand565(source[x]);
    }
    // Each output pixel reads a pair, even where the second weight is 0. The last column's pair
    // would otherwise read an unset entry.
    expanded[width] = expanded[width - 1];
    const int count = static_cast<int>(s.across.first.size());
    const uint16_t* first = s.across.first.data();
    int x = 0;
#if defined(__SSE2__)
    // Four output pixels at a time: their pairs gathered, each pixel's weight in all of its
    // colour lanes (acrossLanes), the same sums as Blend.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i half = _mm_set1_epi16(128);
    const auto* lanes = reinterpret_cast<const __m128i*>(s.acrossLanes.data());
    for (; x + 4 <= count; x += 4) {
        const uint32_t* p0 = expanded + first[x];
        const uint32_t* p1 = expanded + first[x + 1];
        const uint32_t* p2 = expanded + first[x + 2];
        const uint32_t* p3 = expanded + first[x + 3];
        const __m128i a = _mm_set_epi32(static_cast<int>(p3[0]), static_cast<int>(p2[0]),
                                        static_cast<int>(p1[0]), static_cast<int>(p0[0]));
        const __m128i b = _mm_set_epi32(static_cast<int>(p3[1]), static_cast<int>(p2[1]),
                                        static_cast<int>(p1[1]), static_cast<int>(p0[1]));
        // One vector holds the weights of two pixels, four lanes each, so the group at x = 4 loads
        // vectors 2 and 3.
        const __m128i wLo = _mm_loadu_si128(lanes + x / 2);
        const __m128i wHi = _mm_loadu_si128(lanes + x / 2 + 1);
        // Sixteen unsigned bits are enough for each lane: the largest sum is 255 * 256 + 128 =
        // 65408. The shift must therefore be the logical one, as an arithmetic shift would take
        // large sums for negative numbers.
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, wLo)),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wLo)),
                half),
            8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, wHi)),
                              _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wHi)),
                half),
            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t* pair = expanded + first[x];
        out[x] = Blend(pair[0], pair[1], s.across.weight[static_cast<size_t>(x)]);
    }
}

void BlendRows(const uint32_t* top, const uint32_t* bottom, uint32_t w, uint32_t* out, int count) {
    int x = 0;
#if defined(__SSE2__)
    // The output is written once and read by the X server, not by us: stored past the cache.
    const bool aligned = (reinterpret_cast<uintptr_t>(out) & 15) == 0;
    // Streaming stores need a 16-byte aligned address. Four pixels are 16 bytes, so a row that
    // starts aligned stays aligned at each step.
    if (w == 0 && aligned) {
        for (; x + 4 <= count; x += 4) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x)));
        }
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i wb = _mm_set1_epi16(static_cast<short>(w));
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w));
    const __m128i half = _mm_set1_epi16(128);
    // A weight of 0 skips this loop: the row was copied above, or, when unaligned, is copied by
    // the plain loop below.
    for (; w != 0 && x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb)),
                          half),
            8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb)),
                          half),
            8);
        if (aligned) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; x < count; ++x) {
        out[x] = w == 0 ? top[x] : Blend(top[x], bottom[x], w);
    }
}

} // namespace

// From 2 to 4 pixels, unit is 8 and at runs -2, 2, 6, 10. The first and last outputs clamp to
// source pixels 0 and 1 with weight 0; the middle two blend pixel 0 with pixel 1 at weights 64 and
// 192.
ScaleAxis MakeScaleAxis(int from, int to) {
    ScaleAxis axis;
    if (from <= 0 || to <= 0) {
        return axis;
    }
    axis.first.resize(static_cast<size_t>(to));
    axis.weight.resize(static_cast<size_t>(to));
    // The output pixel i samples the source at (i + 0.5) * from / to - 0.5; in units of
    // 1 / (2 * to) that is (2i + 1) * from - to, kept whole so no rounding creeps in.
    const long unit = 2L * to;
    for (int i = 0; i < to; ++i) {
        const long at = (2L * i + 1) * from - to;
        long first = at >= 0 ? at / unit : -1;
        long weight = at >= 0 ? ((at % unit) * 256 + to) / unit : 0;
        // Rounding can reach a full 256, which a uint8_t would store as 0, so it is carried over
        // as the next pixel with weight 0.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        if (first < 0) {
            first = 0;
            weight = 0;
        }
        // Weight 0 on the last source pixel also tells ScalePicture565 not to ask for a row past
        // the end.
        if (first >= from - 1) {
            first = from - 1;
            weight = 0;
        }
        axis.first[static_cast<size_t>(i)] = static_cast<uint16_t>(first);
        axis.weight[static_cast<size_t>(i)] = static_cast<uint8_t>(weight);
    }
    return axis;
}

bool MakePictureScaler(PictureScaler& scaler, int sourceWidth, int sourceHeight, int outWidth,
                       int outHeight) {
    // Cleared before the checks, so a refused size leaves no tables from an earlier setup.
    scaler = PictureScaler{};
    if (sourceWidth <= 0 || sourceHeight <= 0 || sourceWidth >= 4096 || outWidth <= 0 ||
        outHeight <= 0) {
        return false;
    }
    scaler.across = MakeScaleAxis(sourceWidth, outWidth);
    scaler.down = MakeScaleAxis(sourceHeight, outHeight);
    scaler.acrossLanes.resize(static_cast<size_t>(outWidth) * 4 + 8);
    for (size_t x = 0; x < scaler.across.weight.size(); ++x) {
        for (size_t lane = 0; lane < 4; ++lane) {
            scaler.acrossLanes[x * 4 + lane] = scaler.across.weight[x];
        }
    }
    scaler.sourceWidth = sourceWidth;
    scaler.sourceHeight = sourceHeight;
    scaler.rows[0].resize(static_cast<size_t>(outWidth));
    scaler.rows[1].resize(static_cast<size_t>(outWidth));
    return true;
}

void ScalePicture565(PictureScaler& s, const uint16_t* bottomUp, uint32_t* out, int outStride) {
    const int width = static_cast<int>(s.across.first.size());
    const int height = static_cast<int>(s.down.first.size());
    // The source pixels may have changed since the last call, so rows kept from it cannot be
    // reused.
    s.rowHeld[0] = s.rowHeld[1] = -1;
    // Output rows run top down and their source rows never go back up, so each source row is
    // scaled across once, into whichever slot does not hold the row above it.
    auto scaledRow = [&](int sourceRow) -> const uint32_t* {
        for (size_t slot = 0; slot < 2; ++slot) {
            if (s.rowHeld[slot] == sourceRow) {
                return s.rows[slot].data();
            }
        }
        // Replaces the lower-numbered row: with rows 3 and 4 held, a request for 5 overwrites 3.
        // The top row fetched just before is thus still intact when the bottom one is scaled.
        const size_t slot = s.rowHeld[0] < s.rowHeld[1] ? 0 : 1;
        // Row 0 here is the top of the picture, which is stored last in the source.
        const uint16_t* source =
            bottomUp + static_cast<std::ptrdiff_t>(s.sourceHeight - 1 - sourceRow) * s.sourceWidth;
        ScaleRowAcross(s, source, s.rows[slot].data());
        s.rowHeld[slot] = sourceRow;
        return s.rows[slot].data();
    };
    for (int y = 0; y < height; ++y) {
        const int first = s.down.first[static_cast<size_t>(y)];
        const uint32_t w = s.down.weight[static_cast<size_t>(y)];
        const uint32_t* top = scaledRow(first);
        const uint32_t* bottom = w != 0 ? scaledRow(first + 1) : top;
        BlendRows(top, bottom, w, out + static_cast<std::ptrdiff_t>(y) * outStride, width);
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered; the fence puts them all ahead of any store made after
    // this call returns.
    _mm_sfence();
#endif
}
