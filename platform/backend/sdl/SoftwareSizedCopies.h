#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareRuns.h"

namespace pf {

/// Small parts of one picture resampled once to the whole-pixel sizes they are drawn at
/// (particles: the same puff at a few dozen sizes, hundreds of times a second), so that
/// drawing one is a copy of texels, tinted and blended, instead of a filtered sample each.
class SizedCopies {
public:
    /// Copies larger than this a side are not made: a large picture is drawn often at one
    /// size only while it is still, and then it is mostly drawn at its own size.
    static constexpr int kLargest = 64;
    static constexpr std::size_t kMostCopies = 256;

    struct Copy {
        std::vector<std::uint32_t> texels;
        PixelRows rows;
        TexelRuns runs;
    };
    /// The part (u0, v0)-(u1, v1) of the rectangle's picture src at width x height: the
    /// samples blitRect takes for it laid on whole pixels. Made the first time it is asked
    /// for; nullptr when too large.
    const Copy* at(const PixelRows& src, const TexturedRect& part, int width, int height);
    void clear() { copies_.clear(); }
    std::size_t size() const { return copies_.size(); }

private:
    using Key = std::tuple<float, float, float, float, int, int>;
    std::map<Key, Copy> copies_;
};

/// An upright rectangle drawn at another size than its picture's own, from its copy at
/// its size rounded to whole pixels, on whole pixels (the copy's pixels where blitRect
/// would sample them a fraction of a pixel away), tinted and blended over dst. False,
/// drawing nothing, where there is no such copy (turned, mirrored, at its own size, large).
bool blitSizedCopy(SizedCopies& copies, const PixelRows& src, const TexturedRect& rect, const PixelRows& dst);

}  // namespace pf
