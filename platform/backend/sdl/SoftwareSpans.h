#pragma once

#include <cstdint>

/// The rows that filled triangles are made of, on 0xAARRGGBB pixels: one colour blended over
/// a row, and colours stepped across one. Each comes in a plain form, which every build
/// has and which draws exactly as the triangles always have, and where the processor has
/// SSE2, a form that does four pixels at once (a shaded row eight with AVX2) and draws the
/// same pixels.
namespace pf::spans {

/// A row shaded across: each channel (alpha, red, green, blue) in 16.16 fixed point at the
/// row's first pixel, and what it changes by from one pixel to the next. A pixel's channel
/// is its value rounded and kept within 0..255.
struct Shading {
    std::int64_t channel[4];
    std::int64_t step[4];
};

/// Straight-alpha colour over n pixels (any alpha: 0 leaves them, 255 puts it in place).
void blendColour(std::uint32_t* d, int n, std::uint32_t colour);
void blendColourPlain(std::uint32_t* d, int n, std::uint32_t colour);

/// n pixels shaded across: put in place when opaque, else each blended over what is there.
void shadeRow(std::uint32_t* d, int n, const Shading& s, bool opaque);
void shadeRowPlain(std::uint32_t* d, int n, const Shading& s, bool opaque);

/// Whether this build draws rows four pixels at a time.
bool wide();

}  // namespace pf::spans
