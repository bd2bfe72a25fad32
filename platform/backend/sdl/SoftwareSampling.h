#pragma once

#include <cstdint>

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwarePixels.h"

namespace pf {

/// The texels samples are taken from, last column and row included: the part of the
/// picture drawn. Samples beyond it take its edge texels.
struct SampleArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A row's texel coordinates in 16.16 fixed point, texel centres at whole numbers: the
/// first pixel's, and the step from one pixel to the next.
struct SampleWalk {
    std::int64_t x = 0, y = 0, stepX = 0, stepY = 0;
};

/// n pixels from d on, each the picture sampled bilinearly along the walk and put by shade.
/// Two pixels at a time where the processor has SSE2 (four where it has AVX2), with the same
/// sums as one at a time; scalarOnly takes the one-at-a-time sums everywhere (the path of
/// other processors).
void sampleRow(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
               const pixels::Shade& shade, bool scalarOnly);

/// sampleRow for the rows of one picture drawn: which loops draw them is chosen once, not
/// again for every row. Holds on to src, area and shade.
class RowSampler {
public:
    RowSampler(const PixelRows& src, const SampleArea& area, const pixels::Shade& shade, bool scalarOnly);
    /// Rows sampled from a framed copy (FramedPicture) whose every sample lies within it:
    /// walks in the framed copy's texel coordinates, nothing clamped.
    RowSampler(const PixelRows& framed, const SampleArea& area, const pixels::Shade& shade);
    void operator()(SampleWalk walk, std::uint32_t* d, int n) const {
        row_(src_, area_, walk, d, n, shade_, wide_);
    }

    using Row = void (*)(const PixelRows&, const SampleArea&, SampleWalk, std::uint32_t*, int,
                         const pixels::Shade&, bool);

private:
    const PixelRows& src_;
    const SampleArea& area_;
    const pixels::Shade& shade_;
    Row row_;
    bool wide_ = false;
};

}  // namespace pf
