#include "platform/backend/sdl/SoftwareSamplingWide.h"

#if defined(PF_WIDE_LANES)

namespace pf::sampling {

// The same sums four pixels at a time: in each register the two 128-bit halves hold what
// the two-pixel loops hold, pixels 0 and 1 in the low half, 2 and 3 in the high half (or,
// before the samples are paired, pixels 0 and 2, then 1 and 3).

/// The wide loops' constants (made within them, where the wide instructions may be used).
struct WideLanes {
    __m256i zero, alphaBytes, colourWords, alphaWords, alphaLanes, lastByte, half, rounding, by255, tint,
        scale;
};

PF_WIDE inline __m256i both(__m128i v) { return _mm256_broadcastsi128_si256(v); }

PF_WIDE inline WideLanes wideLanesOf(const Lanes& k) {
    return {_mm256_setzero_si256(), both(k.alphaBytes), both(k.colourWords), both(k.alphaWords),
            both(k.alphaLanes),     both(k.lastByte),   both(k.half),        both(k.rounding),
            both(k.by255),          both(k.tint),       both(k.scale)};
}

PF_WIDE inline __m256i halves(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

/// Two texel pairs, at p and at q, in the two 64-bit quarters of a 128-bit half.
PF_WIDE inline __m128i twoPairs(const std::uint8_t* p, const std::uint8_t* q) {
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(load64(p)), reinterpret_cast<const double*>(q)));
}

/// Across texel pairs (left in the low quarter of each half, right in the high one) by
/// per-half weights, into the low quarter of each half.
PF_WIDE inline __m256i acrossWide(__m256i down, __m256i weights) {
    const __m256i across = _mm256_mullo_epi16(down, weights);
    return _mm256_srli_epi16(_mm256_add_epi16(across, _mm256_srli_si256(across, 8)), 8);
}

/// Four samples (16-bit channels: pixels 0, 1 in the low half, 2, 3 in the high) shaded and
/// put on d[0..3].
template <Put kind, bool opaque>
PF_WIDE inline void putFour(const WideLanes& k, __m256i s, std::uint32_t* d) {
    if constexpr (kind == Put::tinted) {
        const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(s, k.tint), k.rounding);
        s = _mm256_srli_epi16(_mm256_mulhi_epu16(v, k.by255), 7);
    } else if constexpr (kind == Put::faded) {
        s = _mm256_srli_epi16(_mm256_mullo_epi16(s, k.scale), 8);
    }
    __m256i out = s;
    // Blended even where every sample is solid, which gives the sample itself: a test
    // would guess wrong at every edge of the picture's shapes.
    if (!opaque) {
        const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        const __m256i sw = _mm256_or_si256(_mm256_and_si256(s, k.colourWords), k.alphaWords);
        const __m256i here = _mm256_permute4x64_epi64(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d))),
            _MM_SHUFFLE(1, 1, 0, 0));
        const __m256i dw = _mm256_unpacklo_epi8(here, k.zero);
        __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(sw, alpha),
                                       _mm256_mullo_epi16(dw, _mm256_sub_epi16(k.lastByte, alpha)));
        sum = _mm256_add_epi16(sum, k.half);
        out = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
    }
    const __m256i packed =
        _mm256_permute4x64_epi64(_mm256_packus_epi16(out, k.zero), _MM_SHUFFLE(2, 0, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(packed));
}

template <Put kind, bool opaque>
PF_WIDE void unclampedPixelsWide(const PixelRows& src, SampleWalk& walk, std::uint32_t*& d, int& count,
                                 const Lanes& narrow) {
    const WideLanes k = wideLanesOf(narrow);
    const Weights& w = narrow.w;
    const auto* base = reinterpret_cast<const std::uint8_t*>(src.pixels);
    const std::ptrdiff_t pitch = src.pitch;
    // Kept in registers: the stores to the screen might otherwise be taken to reach them.
    std::int64_t atX = walk.x, atY = walk.y;
    const std::int64_t stepX = walk.stepX, stepY = walk.stepY;
    std::uint32_t* to = d;
    int left = count;
    for (; left >= 4; left -= 4, to += 4) {
        std::int64_t x[4], y[4];
        const std::uint8_t* p[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = atX, y[i] = atY;
            atX += stepX, atY += stepY;
            p[i] = base + (y[i] >> 16) * pitch + (x[i] >> 16) * 4;
        }
        // Halves: pixels 0 and 1 low, 2 and 3 high.
        const __m256i top = halves(twoPairs(p[0], p[1]), twoPairs(p[2], p[3]));
        const __m256i bottom =
            halves(twoPairs(p[0] + pitch, p[1] + pitch), twoPairs(p[2] + pitch, p[3] + pitch));
        if (!opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi32(
                           _mm256_and_si256(_mm256_or_si256(top, bottom), k.alphaBytes), k.zero)) == -1)
            continue;
        auto wy = [&](int i) { return std::uint32_t(y[i] >> 8) & 255; };
        auto wx = [&](int i) { return std::uint32_t(x[i] >> 8) & 255; };
        // Pixels 0 and 2 (the low quarters), then 1 and 3 (the high ones).
        __m256i sample[2];
        for (int h = 0; h < 2; ++h) {
            const int i = h, j = h + 2;
            const __m256i t = h ? _mm256_unpackhi_epi8(top, k.zero) : _mm256_unpacklo_epi8(top, k.zero);
            const __m256i b = h ? _mm256_unpackhi_epi8(bottom, k.zero) : _mm256_unpacklo_epi8(bottom, k.zero);
            const __m256i down = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(t, halves(w.up(wy(i)), w.up(wy(j)))),
                                 _mm256_mullo_epi16(b, halves(w.down(wy(i)), w.down(wy(j))))),
                8);
            sample[h] = acrossWide(down, halves(w.pair(wx(i)), w.pair(wx(j))));
        }
        putFour<kind, opaque>(k, _mm256_unpacklo_epi64(sample[0], sample[1]), to);
    }
    walk.x = atX, walk.y = atY, d = to, count = left;
}

template <Put kind, bool opaque>
PF_WIDE void levelAcrossWide(const std::uint16_t* down, std::int64_t origin, SampleWalk& walk,
                             std::uint32_t*& d, int& count, const Lanes& narrow) {
    const WideLanes k = wideLanesOf(narrow);
    const Weights& w = narrow.w;
    std::int64_t atX = walk.x - origin;
    const std::int64_t stepX = walk.stepX;
    std::uint32_t* to = d;
    int left = count;
    for (; left >= 4; left -= 4, to += 4) {
        std::int64_t x[4];
        __m128i columns[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = atX;
            atX += stepX;
            columns[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * (x[i] >> 16)));
        }
        const __m256i first = halves(columns[0], columns[2]), second = halves(columns[1], columns[3]);
        const __m256i alpha = _mm256_and_si256(_mm256_or_si256(first, second), k.alphaLanes);
        if (!opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi16(alpha, k.zero)) == -1) continue;
        auto wx = [&](int i) { return std::uint32_t(x[i] >> 8) & 255; };
        const __m256i a = acrossWide(first, halves(w.pair(wx(0)), w.pair(wx(2))));
        const __m256i b = acrossWide(second, halves(w.pair(wx(1)), w.pair(wx(3))));
        putFour<kind, opaque>(k, _mm256_unpacklo_epi64(a, b), to);
    }
    walk.x = atX + origin, d = to, count = left;
}

// The sampling loops of SoftwareSampling.cpp take these for every kind of shade.
template void unclampedPixelsWide<Put::plain, false>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                     const Lanes&);
template void unclampedPixelsWide<Put::plain, true>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                    const Lanes&);
template void unclampedPixelsWide<Put::faded, false>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                     const Lanes&);
template void unclampedPixelsWide<Put::faded, true>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                    const Lanes&);
template void unclampedPixelsWide<Put::tinted, false>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                      const Lanes&);
template void unclampedPixelsWide<Put::tinted, true>(const PixelRows&, SampleWalk&, std::uint32_t*&, int&,
                                                     const Lanes&);
template void levelAcrossWide<Put::plain, false>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                 std::uint32_t*&, int&, const Lanes&);
template void levelAcrossWide<Put::plain, true>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                std::uint32_t*&, int&, const Lanes&);
template void levelAcrossWide<Put::faded, false>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                 std::uint32_t*&, int&, const Lanes&);
template void levelAcrossWide<Put::faded, true>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                std::uint32_t*&, int&, const Lanes&);
template void levelAcrossWide<Put::tinted, false>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                  std::uint32_t*&, int&, const Lanes&);
template void levelAcrossWide<Put::tinted, true>(const std::uint16_t*, std::int64_t, SampleWalk&,
                                                 std::uint32_t*&, int&, const Lanes&);

}  // namespace pf::sampling

#endif
