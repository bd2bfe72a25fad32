#include "platform/backend/sdl/SoftwareSampling.h"

#include <algorithm>

namespace pf {

namespace {

using namespace pixels;

/// Where a sample falls: the texel at its top left, the next column and row (the area's
/// edge repeats), and the weights of those, 0..255.
struct Tap {
    int x, y, nextY;
    std::uint32_t wx, wy;
};

inline Tap tapAt(const SampleArea& area, std::int64_t tx, std::int64_t ty) {
    const std::int64_t cx = std::clamp<std::int64_t>(tx, std::int64_t(area.x0) << 16, std::int64_t(area.x1) << 16);
    const std::int64_t cy = std::clamp<std::int64_t>(ty, std::int64_t(area.y0) << 16, std::int64_t(area.y1) << 16);
    const int y = int(cy >> 16);
    return {int(cx >> 16), y, std::min(y + 1, area.y1), std::uint32_t((cx >> 8) & 0xff),
            std::uint32_t((cy >> 8) & 0xff)};
}

void sampleOne(const PixelRows& src, const SampleArea& area, const Tap& t, std::uint32_t* d, const Shade& shade) {
    const int qx = std::min(t.x + 1, area.x1);
    const std::uint32_t* r0 = src.row(t.y);
    const std::uint32_t* r1 = src.row(t.nextY);
    const std::uint32_t p00 = r0[t.x], p10 = r0[qx], p01 = r1[t.x], p11 = r1[qx];
    // Clear all round: nothing to draw (most of a turned sprite's corners).
    if (!shade.opaque && ((p00 | p10 | p01 | p11) >> 24) == 0) return;
    shade.put(d, mix(p00, p10, p01, p11, t.wx, t.wy));
}

#if defined(__SSE2__)

/// Constants of the two-pixel sums, made once a row.
struct Lanes {
    __m128i zero = _mm_setzero_si128();
    __m128i full = _mm_set1_epi16(256);
    __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
    __m128i colourWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i lastByte = _mm_set1_epi16(255);
    __m128i half = _mm_set1_epi16(128);
    __m128i rounding = _mm_set1_epi16(127);
    __m128i by255 = _mm_set1_epi16(std::int16_t(0x8081));
    __m128i tint;   // the tint's channels, for a tinted picture
    __m128i scale;  // 256 for colours and alphaScale for alpha, for a faded untinted one

    explicit Lanes(const Shade& shade) {
        const Color c = shade.tint;
        tint = _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
        const auto a = std::int16_t(shade.alphaScale);
        scale = _mm_set_epi16(a, 256, 256, 256, a, 256, 256, 256);
    }
};

/// A texel and its right-hand neighbour (the same one at the area's last column) in the
/// low half.
inline __m128i pairAt(const std::uint32_t* row, int x, int lastX) {
    return x < lastX ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)) : _mm_set1_epi32(int(row[x]));
}

/// The bilinear sum of mix(), on 16-bit channels in the low half: down first, then across.
inline __m128i sampleWords(const Lanes& k, __m128i top, __m128i bottom, const Tap& t) {
    const __m128i wy = _mm_set1_epi16(std::int16_t(t.wy)), wx = _mm_set1_epi16(std::int16_t(t.wx));
    const __m128i down = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, k.zero), _mm_sub_epi16(k.full, wy)),
                                                      _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, k.zero), wy)),
                                        8);
    const __m128i across = _mm_mullo_epi16(down, _mm_unpacklo_epi64(_mm_sub_epi16(k.full, wx), wx));
    return _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
}

void sampleRowTwoAtATime(const PixelRows& src, const SampleArea& area, SampleWalk& walk, std::uint32_t*& d, int& n,
                         const Shade& shade) {
    const Lanes k(shade);
    for (; n >= 2; n -= 2, d += 2) {
        const Tap a = tapAt(area, walk.x, walk.y);
        const Tap b = tapAt(area, walk.x + walk.stepX, walk.y + walk.stepY);
        walk.x += 2 * walk.stepX, walk.y += 2 * walk.stepY;
        const __m128i topA = pairAt(src.row(a.y), a.x, area.x1), bottomA = pairAt(src.row(a.nextY), a.x, area.x1);
        const __m128i topB = pairAt(src.row(b.y), b.x, area.x1), bottomB = pairAt(src.row(b.nextY), b.x, area.x1);
        if (!shade.opaque) {
            const __m128i any = _mm_unpacklo_epi64(_mm_or_si128(topA, bottomA), _mm_or_si128(topB, bottomB));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, k.alphaBytes), k.zero)) == 0xffff) continue;
        }
        __m128i s = _mm_unpacklo_epi64(sampleWords(k, topA, bottomA, a), sampleWords(k, topB, bottomB, b));
        if (!shade.plainColour) {
            // (channel * tint + 127) / 255, as tinted(): the multiply-high by 0x8081 divides
            // any 16-bit sum by 255 exactly.
            const __m128i v = _mm_add_epi16(_mm_mullo_epi16(s, k.tint), k.rounding);
            s = _mm_srli_epi16(_mm_mulhi_epu16(v, k.by255), 7);
        } else if (shade.alphaScale != 256) {
            s = _mm_srli_epi16(_mm_mullo_epi16(s, k.scale), 8);
        }
        if (shade.opaque) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(s, k.zero));
            continue;
        }
        // Over the screen as blendOver: a solid sample replaces it, a clear one leaves it.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i sw = _mm_or_si128(_mm_and_si128(s, k.colourWords), k.alphaWords);
        const __m128i dw = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), k.zero);
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(sw, alpha), _mm_mullo_epi16(dw, _mm_sub_epi16(k.lastByte, alpha)));
        sum = _mm_add_epi16(sum, k.half);
        sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(sum, k.zero));
    }
}

#endif

}  // namespace

void sampleRow(const PixelRows& src, const SampleArea& area, SampleWalk walk, std::uint32_t* d, int n,
               const Shade& shade, bool scalarOnly) {
#if defined(__SSE2__)
    if (!scalarOnly) sampleRowTwoAtATime(src, area, walk, d, n, shade);
#else
    (void)scalarOnly;
#endif
    for (; n > 0; --n, ++d, walk.x += walk.stepX, walk.y += walk.stepY)
        sampleOne(src, area, tapAt(area, walk.x, walk.y), d, shade);
}

}  // namespace pf
