#include "platform/backend/sdl/SoftwareSampling.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/backend/sdl/SoftwareSamplingLanes.h"
#include "platform/backend/sdl/SoftwareSamplingWide.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace pf {

namespace {

using namespace pixels;
#if defined(__SSE2__)
using namespace sampling;
#endif

/// Where a sample falls: the texel at its top left, the next column and row (the area's
/// edge repeats), and the weights of those, 0..255.
struct Tap {
    int x, y, nextY;
    std::uint32_t wx, wy;
};

inline Tap tapAt(const SampleArea& area, std::int64_t tx, std::int64_t ty) {
    const std::int64_t cx =
        std::clamp<std::int64_t>(tx, std::int64_t(area.x0) << 16, std::int64_t(area.x1) << 16);
    const std::int64_t cy =
        std::clamp<std::int64_t>(ty, std::int64_t(area.y0) << 16, std::int64_t(area.y1) << 16);
    const int y = int(cy >> 16);
    return {int(cx >> 16), y, std::min(y + 1, area.y1), std::uint32_t((cx >> 8) & 0xff),
            std::uint32_t((cy >> 8) & 0xff)};
}

void sampleOne(const PixelRows& src, const SampleArea& area, SampleWalk& walk, std::uint32_t* d,
               const Shade& shade) {
    const Tap t = tapAt(area, walk.x, walk.y);
    walk.x += walk.stepX, walk.y += walk.stepY;
    const int qx = std::min(t.x + 1, area.x1);
    const std::uint32_t* r0 = src.row(t.y);
    const std::uint32_t* r1 = src.row(t.nextY);
    const std::uint32_t p00 = r0[t.x], p10 = r0[qx], p01 = r1[t.x], p11 = r1[qx];
    // Clear all round: nothing to draw (most of a turned sprite's corners).
    if (!shade.opaque && ((p00 | p10 | p01 | p11) >> 24) == 0) return;
    shade.put(d, mix(p00, p10, p01, p11, t.wx, t.wy));
}

#if defined(__SSE2__)

/// The pixels [first, last) of a walk of n whose samples need no clamping: both texels
/// across and both down lie in the area.
std::pair<int, int> unclampedPart(const SampleArea& area, const SampleWalk& walk, int n) {
    const std::int64_t x0 = std::int64_t(area.x0) << 16, x1 = std::int64_t(area.x1) << 16;
    const std::int64_t y0 = std::int64_t(area.y0) << 16, y1 = std::int64_t(area.y1) << 16;
    // The samples go in a straight line: with both ends inside, all are (most rows).
    const std::int64_t endX = walk.x + (n - 1) * walk.stepX, endY = walk.y + (n - 1) * walk.stepY;
    if (n > 0 && std::min(walk.x, endX) >= x0 && std::max(walk.x, endX) < x1 &&
        std::min(walk.y, endY) >= y0 && std::max(walk.y, endY) < y1) {
        return {0, n};
    }
    std::int64_t first = 0, last = n;
    // Narrows [first, last) to the i with start + i * step in [lo, hi).
    auto keep = [&](std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi) {
        std::int64_t from = 0, to = n;
        if (step == 0) {
            if (start < lo || start >= hi) to = 0;
        } else if (step > 0) {
            from = start >= lo ? 0 : (lo - start + step - 1) / step;
            to = start >= hi ? 0 : (hi - start + step - 1) / step;
        } else {
            const std::int64_t down = -step;
            from = start < hi ? 0 : (start - hi) / down + 1;
            to = start < lo ? 0 : (start - lo) / down + 1;
        }
        first = std::max(first, from), last = std::min(last, to);
    };
    keep(walk.x, walk.stepX, x0, x1);
    keep(walk.y, walk.stepY, y0, y1);
    first = std::clamp<std::int64_t>(first, 0, n);
    last = std::clamp<std::int64_t>(last, first, n);
    return {int(first), int(last)};
}

/// A texel and its right-hand neighbour (the same one at the area's last column) in the
/// low half.
inline __m128i pairAt(const std::uint32_t* row, int x, int lastX) {
    return x < lastX ? load64(row + x) : _mm_set1_epi32(int(row[x]));
}

/// Across a texel pair (16-bit channels: left in the low half, right in the high half)
/// by weight wx, into the low half: the second step of mix().
inline __m128i acrossWords(const Lanes& k, __m128i down, std::uint32_t wx) {
    const __m128i across = _mm_mullo_epi16(down, k.w.pair(wx));
    return _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
}

/// The bilinear sum of mix() on 16-bit channels in the low half: down first, then across.
inline __m128i sampleWords(const Lanes& k, __m128i top, __m128i bottom, std::uint32_t wx, std::uint32_t wy) {
    const __m128i down =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, k.zero), k.w.up(wy)),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, k.zero), k.w.down(wy))),
                       8);
    return acrossWords(k, down, wx);
}

/// Two samples (16-bit channels, one in each half) shaded and put on d[0], d[1].
template <Put kind, bool opaque>
inline void putTwo(const Lanes& k, __m128i s, std::uint32_t* d) {
    if constexpr (kind == Put::tinted) {
        // (channel * tint + 127) / 255, as tinted(): the multiply-high by 0x8081 divides
        // any 16-bit sum by 255 exactly.
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(s, k.tint), k.rounding);
        s = _mm_srli_epi16(_mm_mulhi_epu16(v, k.by255), 7);
    } else if constexpr (kind == Put::faded) {
        s = _mm_srli_epi16(_mm_mullo_epi16(s, k.scale), 8);
    }
    // Over the screen as blendOver: a solid sample replaces it, a clear one leaves it.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    if (opaque || _mm_movemask_epi8(_mm_cmpeq_epi16(alpha, k.lastByte)) == 0xffff) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(s, k.zero));
        return;
    }
    const __m128i sw = _mm_or_si128(_mm_and_si128(s, k.colourWords), k.alphaWords);
    const __m128i dw = _mm_unpacklo_epi8(load64(d), k.zero);
    __m128i sum =
        _mm_add_epi16(_mm_mullo_epi16(sw, alpha), _mm_mullo_epi16(dw, _mm_sub_epi16(k.lastByte, alpha)));
    sum = _mm_add_epi16(sum, k.half);
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(sum, k.zero));
}

/// count pixels (pairs, then one) with samples clamped to the area.
template <Put kind, bool opaque>
void clampedPixels(const PixelRows& src, const SampleArea& area, SampleWalk& walk, std::uint32_t*& d,
                   int count, const Shade& shade, const Lanes& k) {
    for (; count >= 2; count -= 2, d += 2) {
        const Tap a = tapAt(area, walk.x, walk.y);
        const Tap b = tapAt(area, walk.x + walk.stepX, walk.y + walk.stepY);
        walk.x += 2 * walk.stepX, walk.y += 2 * walk.stepY;
        const __m128i topA = pairAt(src.row(a.y), a.x, area.x1),
                      bottomA = pairAt(src.row(a.nextY), a.x, area.x1);
        const __m128i topB = pairAt(src.row(b.y), b.x, area.x1),
                      bottomB = pairAt(src.row(b.nextY), b.x, area.x1);
        if (!opaque && k.clear(topA, bottomA, topB, bottomB)) continue;
        putTwo<kind, opaque>(k,
                             _mm_unpacklo_epi64(sampleWords(k, topA, bottomA, a.wx, a.wy),
                                                sampleWords(k, topB, bottomB, b.wx, b.wy)),
                             d);
    }
    if (count > 0) sampleOne(src, area, walk, d++, shade);
}

/// count pixels whose texels all lie in the picture: no clamping.
template <Put kind, bool opaque>
void unclampedPixels(const PixelRows& src, SampleWalk& walk, std::uint32_t*& d, int count, const Lanes& k) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(src.pixels);
    const std::ptrdiff_t pitch = src.pitch;
    // Kept in registers: the stores to the screen might otherwise be taken to reach them.
    std::int64_t atX = walk.x, atY = walk.y;
    const std::int64_t stepX = walk.stepX, stepY = walk.stepY;
    std::uint32_t* to = d;
    for (; count >= 2; count -= 2, to += 2) {
        const std::int64_t ax = atX, ay = atY, bx = ax + stepX, by = ay + stepY;
        atX = bx + stepX, atY = by + stepY;
        const std::uint8_t* a = base + (ay >> 16) * pitch + (ax >> 16) * 4;
        const std::uint8_t* b = base + (by >> 16) * pitch + (bx >> 16) * 4;
        const __m128i topA = load64(a), bottomA = load64(a + pitch), topB = load64(b),
                      bottomB = load64(b + pitch);
        if (!opaque && k.clear(topA, bottomA, topB, bottomB)) continue;
        const __m128i sa =
            sampleWords(k, topA, bottomA, std::uint32_t(ax >> 8) & 255, std::uint32_t(ay >> 8) & 255);
        const __m128i sb =
            sampleWords(k, topB, bottomB, std::uint32_t(bx >> 8) & 255, std::uint32_t(by >> 8) & 255);
        putTwo<kind, opaque>(k, _mm_unpacklo_epi64(sa, sb), to);
    }
    walk.x = atX, walk.y = atY, d = to;
}

/// count pixels of one picture row pair (the walk does not move down): the two rows are
/// mixed down once for every column the pixels reach, then each pixel only across.
template <Put kind, bool opaque>
void unclampedLevelPixels(const PixelRows& src, SampleWalk& walk, std::uint32_t*& d, int count,
                          const Lanes& k, bool wide) {
    const std::int64_t lastX = walk.x + (count - 1) * walk.stepX;
    const int c0 = int(std::min(walk.x, lastX) >> 16), c1 = int(std::max(walk.x, lastX) >> 16) + 1;
    const int y = int(walk.y >> 16);
    const std::uint32_t wy = std::uint32_t(walk.y >> 8) & 255;
    const std::uint32_t* top = src.row(y) + c0;
    const std::uint32_t* bottom = src.row(y + 1) + c0;
    // Columns c0..c1 mixed down, 16-bit channels, four a column.
    thread_local std::vector<std::uint64_t> mixedDown;
    const int columns = c1 - c0 + 1;
    mixedDown.resize(std::size_t(columns) + 1);
    auto* down = reinterpret_cast<std::uint16_t*>(mixedDown.data());
    const __m128i up = k.w.all(256 - wy), low = k.w.all(wy);
    int c = 0;
    for (; c + 2 <= columns; c += 2) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(load64(top + c), k.zero), up),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(load64(bottom + c), k.zero), low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(down + 4 * c), _mm_srli_epi16(sum, 8));
    }
    if (c < columns) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(top[c])), k.zero), up),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bottom[c])), k.zero), low));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(down + 4 * c), _mm_srli_epi16(sum, 8));
    }
    const std::int64_t origin = std::int64_t(c0) << 16;
#if defined(PF_WIDE_LANES)
    if (wide) levelAcrossWide<kind, opaque>(down, origin, walk, d, count, k);
#else
    (void)wide;
#endif
    std::int64_t atX = walk.x - origin;
    const std::int64_t stepX = walk.stepX;
    std::uint32_t* to = d;
    for (; count >= 2; count -= 2, to += 2) {
        const std::int64_t ax = atX, bx = ax + stepX;
        atX += 2 * stepX;
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * (ax >> 16)));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * (bx >> 16)));
        const __m128i alpha = _mm_and_si128(_mm_or_si128(pa, pb), k.alphaLanes);
        if (!opaque && _mm_movemask_epi8(_mm_cmpeq_epi16(alpha, k.zero)) == 0xffff) continue;
        const __m128i sa = acrossWords(k, pa, std::uint32_t(ax >> 8) & 255);
        const __m128i sb = acrossWords(k, pb, std::uint32_t(bx >> 8) & 255);
        putTwo<kind, opaque>(k, _mm_unpacklo_epi64(sa, sb), to);
    }
    walk.x = atX + origin, d = to;
}

/// sampleRow's pixels, the shade's kind fixed.
template <Put kind, bool opaque>
void sampleRowAs(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
                 const Shade& shade, bool wide) {
    const Lanes k(shade);
    const auto [first, last] = unclampedPart(area, walk, n);
    clampedPixels<kind, opaque>(src, area, walk, d, first, shade, k);
    // Mixing down first pays where the row reaches no more columns than it has pixels
    // (a picture drawn larger, or a little smaller).
    const int inside = last - first;
    if (walk.stepY == 0 && inside >= 8 && std::abs(walk.stepX) <= (std::int64_t(3) << 15)) {
        unclampedLevelPixels<kind, opaque>(src, walk, d, inside, k, wide);
    } else {
        int rest = inside;
#if defined(PF_WIDE_LANES)
        if (wide) unclampedPixelsWide<kind, opaque>(src, walk, d, rest, k);
#endif
        unclampedPixels<kind, opaque>(src, walk, d, rest, k);
    }
    // An odd pixel left inside, then the clamped rest.
    clampedPixels<kind, opaque>(src, area, walk, d, n - last + (inside % 2), shade, k);
}

/// sampleRowAs for a framed copy, every sample within it: no clamped ends to work out.
template <Put kind, bool opaque>
void framedRowAs(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
                 const Shade& shade, bool wide) {
    const Lanes k(shade);
    if (walk.stepY == 0 && n >= 8 && std::abs(walk.stepX) <= (std::int64_t(3) << 15)) {
        unclampedLevelPixels<kind, opaque>(src, walk, d, n, k, wide);
    } else {
        int rest = n;
#if defined(PF_WIDE_LANES)
        if (wide && rest >= 4) unclampedPixelsWide<kind, opaque>(src, walk, d, rest, k);
#endif
        unclampedPixels<kind, opaque>(src, walk, d, rest, k);
    }
    if (n % 2) sampleOne(src, area, walk, d, shade);
}

#endif

}  // namespace

namespace {

/// The one-at-a-time path of any row.
void sampleRowScalar(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
                     const Shade& shade, bool) {
    for (; n > 0; --n, ++d) sampleOne(src, area, walk, d, shade);
}

}  // namespace

RowSampler::RowSampler(const PixelRows& src, const SampleArea& area, const Shade& shade, bool scalarOnly)
    : src_(src), area_(area), shade_(shade), row_(sampleRowScalar) {
#if defined(__SSE2__)
    if (!scalarOnly) {
        const Put kind = !shade.plainColour ? Put::tinted : shade.alphaScale != 256 ? Put::faded : Put::plain;
        static constexpr Row rows[3][2] = {
            {sampleRowAs<Put::plain, false>, sampleRowAs<Put::plain, true>},
            {sampleRowAs<Put::faded, false>, sampleRowAs<Put::faded, true>},
            {sampleRowAs<Put::tinted, false>, sampleRowAs<Put::tinted, true>},
        };
        row_ = rows[int(kind)][shade.opaque ? 1 : 0];
        wide_ = wideLanes();
    }
#else
    (void)scalarOnly;
#endif
}

RowSampler::RowSampler(const PixelRows& framed, const SampleArea& area, const Shade& shade)
    : src_(framed), area_(area), shade_(shade), row_(sampleRowScalar) {
#if defined(__SSE2__)
    const Put kind = !shade.plainColour ? Put::tinted : shade.alphaScale != 256 ? Put::faded : Put::plain;
    static constexpr Row rows[3][2] = {
        {framedRowAs<Put::plain, false>, framedRowAs<Put::plain, true>},
        {framedRowAs<Put::faded, false>, framedRowAs<Put::faded, true>},
        {framedRowAs<Put::tinted, false>, framedRowAs<Put::tinted, true>},
    };
    row_ = rows[int(kind)][shade.opaque ? 1 : 0];
    wide_ = wideLanes();
#endif
}

void sampleRow(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
               const Shade& shade, bool scalarOnly) {
    RowSampler(src, area, shade, scalarOnly)(walk, d, n);
}

}  // namespace pf
