#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SoftwareBlit.h"

namespace pf {

/// Where a picture is clear, solid or in between, found once when the picture is made, so
/// that drawing it spends nothing on its clear texels and copies its solid ones. Only for
/// pictures that do not change afterwards (not for targets drawn into).
struct TexelRuns {
    /// Texels of one row from begin up to end, all solid (alpha 255) or not all.
    struct Run {
        std::uint16_t begin = 0, end = 0;
        bool solid = false;
    };
    /// The rectangle holding every texel that is not clear (alpha above 0); empty when
    /// the picture is clear all over.
    int left = 0, top = 0, right = 0, bottom = 0;
    /// Runs of row y: runs[rowStart[y]] up to runs[rowStart[y + 1]], left to right; the
    /// gaps between them are clear.
    std::vector<std::uint32_t> rowStart;
    std::vector<Run> runs;

    bool empty() const { return right <= left || bottom <= top; }
    std::size_t bytes() const { return rowStart.size() * sizeof(std::uint32_t) + runs.size() * sizeof(Run); }
};

/// The runs of a picture of straight alpha. Short clear gaps and short solid stretches go
/// into the runs around them (blending a clear or a solid texel gives what skipping or
/// copying it would), so rows of soft edges stay a few runs each. Nothing for pictures too
/// wide for the runs.
std::optional<TexelRuns> texelRunsOf(const PixelRows& picture);

}  // namespace pf
