/*
 * Sorts a picture's texels into runs, so that a blit can pass over clear stretches and treat solid
 * ones apart from those needing a blend. Each row is first cut into stretches of one kind, then
 * short stretches are turned partial, and touching partial ones are joined as they are appended to
 * the shared run list. rowStart marks where each row's runs begin, and the bounds enclose all
 * runs.
 */
#include "platform/backend/sdl/SoftwareRuns.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

namespace {

// Shorter clear gaps and solid stretches are blended with their neighbours: a run costs a
// little to start, and the blends go four texels at a time.
constexpr int kShortestGap = 8;
constexpr int kShortestSolid = 8;

// Partial means alpha 1 to 254, or a stretch of mixed kinds after folding.
enum class Kind : std::uint8_t { clear, partial, solid };

Kind kindOf(std::uint32_t texel) {
    const std::uint32_t a = texel >> 24;
    return a == 0 ? Kind::clear : a == 255 ? Kind::solid : Kind::partial;
}

struct Stretch {
    int begin, end;
    Kind kind;
};

/// One row's runs appended to out: stretches of one kind each, short ones folded into
/// partial ones.
void rowRuns(const std::uint32_t* row, int width, std::vector<Stretch>& stretches,
             std::vector<TexelRuns::Run>& out) {
    // Keeps the joining below from reaching into the previous row's runs.
    const std::size_t first = out.size();
    stretches.clear();
    for (int x = 0; x < width;) {
        const Kind kind = kindOf(row[x]);
        int end = x + 1;
#if defined(__SSE2__)
        // Long clear or solid stretches four texels at a time.
        if (kind != Kind::partial) {
            const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
            const __m128i want = kind == Kind::clear ? _mm_setzero_si128() : alpha;
            // Stops at the first four that are not all of this kind; the loop after it finds the
            // exact end. Ten solid texels from 0 move end from 1 to 5 to 9, then singly to 10.
            while (end + 4 <= width) {
                const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alpha), want)) != 0xffff) break;
                end += 4;
            }
        }
#endif
        while (end < width && kindOf(row[end]) == kind) ++end;
        stretches.push_back({x, end, kind});
        x = end;
    }
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        Stretch& s = stretches[i];
        // A clear stretch at either end of the row stays clear however short, since leaving it out
        // splits no run.
        const bool inner = i > 0 && i + 1 < stretches.size();
        if (s.kind == Kind::clear && inner && s.end - s.begin < kShortestGap) s.kind = Kind::partial;
        if (s.kind == Kind::solid && s.end - s.begin < kShortestSolid) s.kind = Kind::partial;
    }
    for (const Stretch& s : stretches) {
        if (s.kind == Kind::clear) continue;
        const bool solid = s.kind == Kind::solid;
        // Solid 5, clear 3 and partial 20 texels all become partial and end up as the single run
        // 0..28.
        if (out.size() > first && !solid && !out.back().solid && out.back().end == s.begin) {
            out.back().end = std::uint16_t(s.end);
            continue;
        }
        out.push_back({std::uint16_t(s.begin), std::uint16_t(s.end), solid});
    }
}

}  // namespace

std::optional<TexelRuns> texelRunsOf(const PixelRows& picture) {
    // Run ends are stored in 16 bits, so a wider picture gets no runs at all.
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 ||
        picture.width > std::numeric_limits<std::uint16_t>::max()) {
        return std::nullopt;
    }
    TexelRuns runs;
    runs.rowStart.reserve(std::size_t(picture.height) + 1);
    // Starts at the far edges so that the first row with a run sets both.
    runs.left = picture.width, runs.top = picture.height;
    std::vector<Stretch> stretches;
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t first = runs.runs.size();
        runs.rowStart.push_back(std::uint32_t(first));
        rowRuns(picture.row(y), picture.width, stretches, runs.runs);
        // A clear row adds no runs and leaves the bounds alone; its rowStart equals the next
        // row's.
        if (runs.runs.size() == first) continue;
        runs.left = std::min(runs.left, int(runs.runs[first].begin));
        runs.right = std::max(runs.right, int(runs.runs.back().end));
        runs.top = std::min(runs.top, y);
        runs.bottom = y + 1;
    }
    // One entry past the last row, so row y's runs are always rowStart[y] up to rowStart[y + 1].
    runs.rowStart.push_back(std::uint32_t(runs.runs.size()));
    // A wholly clear picture still has left at its width and right at 0; its bounds become empty.
    if (runs.right <= runs.left) runs.left = runs.top = runs.right = runs.bottom = 0;
    runs.runs.shrink_to_fit();
    return runs;
}

}  // namespace pf
