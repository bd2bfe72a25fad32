#include "platform/backend/sdl/SoftwareTexelCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/SoftwareBlendWide.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace pf {

namespace {

using namespace pixels;

/// n texels of an untinted picture blended over d, their alpha scaled by alphaScale (0..256):
/// the same sums as Shade::put, four pixels at a time where the processor has SSE2 (eight with AVX2).
void blendSpan(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alphaScale, bool wide) {
    int i = 0;
#if defined(PF_WIDE_LANES)
    if (wide && n >= 8) i = blendSpanWide(d, s, n, alphaScale);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1), full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128), scale = _mm_set1_epi16(std::int16_t(alphaScale));
    const __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
    auto blendTwo = [&](__m128i sw, __m128i dw) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xff), 0xff);
        if (alphaScale != 256) a = _mm_srli_epi16(_mm_mullo_epi16(a, scale), 8);
        sw = _mm_or_si128(_mm_and_si128(sw, colourWords), alphaWords);
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(sw, a), _mm_mullo_epi16(dw, _mm_sub_epi16(full, a)));
        sum = _mm_add_epi16(sum, half);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(sp, alphaBytes);
        // Wholly clear texels leave the screen as it is; wholly solid ones replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        if (alphaScale == 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = blendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = blendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = s[i];
        if (alphaScale != 256) p = (p & 0x00ffffffu) | (((p >> 24) * alphaScale >> 8) << 24);
        const std::uint32_t sa = p >> 24;
        if (sa == 255) {
            d[i] = p;
        } else if (sa != 0) {
            d[i] = blendOver(p, d[i], sa);
        }
    }
}

/// n solid texels of an untinted picture faded to alpha sa (0..255) blended over d: the
/// sums of blendSpan with the one weight for every texel, four pixels at a time where the
/// processor has SSE2 (eight with AVX2).
void blendSolidSpan(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t sa, bool wide) {
    int i = 0;
#if defined(PF_WIDE_LANES)
    if (wide && n >= 8) i = blendSolidSpanWide(d, s, n, sa);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i weight = _mm_set1_epi16(std::int16_t(sa)), rest = _mm_set1_epi16(std::int16_t(255 - sa));
    auto blendTwo = [&](__m128i sw, __m128i dw) {
        // Solid texels: their alpha is whole already, as blendOver takes it.
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(sw, weight), _mm_mullo_epi16(dw, rest));
        sum = _mm_add_epi16(sum, half);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = blendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = blendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = blendOver(s[i], d[i], sa);
}

/// n texels tinted by shade (alpha included) and blended over d: Shade::put's sums, four
/// pixels at a time where the processor has SSE2 (eight with AVX2).
void blendTintedSpan(std::uint32_t* d, const std::uint32_t* s, int n, const Shade& shade, bool wide) {
    int i = 0;
#if defined(PF_WIDE_LANES)
    if (wide && n >= 8)
        i = blendTintedSpanWide(d, s, n, shade.tint.a, shade.tint.r, shade.tint.g, shade.tint.b);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    const Color c = shade.tint;
    const __m128i zero = _mm_setzero_si128(), tint = _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
    const __m128i rounding = _mm_set1_epi16(127), by255 = _mm_set1_epi16(std::int16_t(0x8081));
    const __m128i colourWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128), alphaBytes = _mm_set1_epi32(int(0xff000000u));
    auto blendTwo = [&](__m128i sw, __m128i dw) {
        // (channel * tint + 127) / 255, as tinted(): the multiply-high by 0x8081 divides any
        // 16-bit sum by 255 exactly. Then over the screen as blendOver, which leaves it as it
        // is under a clear texel and gives the texel itself for a solid one.
        sw = _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(sw, tint), rounding), by255), 7);
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xff), 0xff);
        sw = _mm_or_si128(_mm_and_si128(sw, colourWords), alphaWords);
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(sw, a), _mm_mullo_epi16(dw, _mm_sub_epi16(full, a)));
        sum = _mm_add_epi16(sum, half);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaBytes), zero)) == 0xffff) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = blendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = blendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) shade.put(d + i, s[i]);
}

/// Texels s[0..n) of one row put over d[0..n) by shade.
void putSpan(std::uint32_t* d, const std::uint32_t* s, int n, const Shade& shade, bool wide) {
    if (shade.plainColour && !shade.opaque) {
        blendSpan(d, s, n, shade.alphaScale, wide);
        return;
    }
    if (!shade.opaque) {
        blendTintedSpan(d, s, n, shade, wide);
        return;
    }
    for (int i = 0; i < n; ++i) shade.put(d + i, s[i]);
}

/// n texels of a layer (colours weighted by their alpha) over d: what the texel's alpha leaves
/// of each of d's channels (alpha too), rounded as blendOver rounds, and the texel added.
void layerSpan(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto overTwo = [&](__m128i sw, __m128i dw) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xff), 0xff);
        __m128i left = _mm_add_epi16(_mm_mullo_epi16(dw, _mm_sub_epi16(full, a)), half);
        left = _mm_srli_epi16(_mm_add_epi16(left, _mm_srli_epi16(left, 8)), 8);
        return _mm_add_epi16(sw, left);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = overTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = overTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = s[i], rest = 255 - (p >> 24), q = d[i];
        // Each channel's sum stays within its byte: a layer's colour is at most its alpha.
        d[i] = p + (divide255((q & kLanes) * rest) | divide255(((q >> 8) & kLanes) * rest) << 8);
    }
}

}  // namespace

void copyTexels(const PixelRows& src, int sx, int sy, int w, int h, const PixelRows& dst, int dx, int dy,
                const Shade& shade, const TexelRuns* runs) {
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + w), y1 = std::min(dst.height, dy + h);
    if (x1 <= x0) return;
    const bool plain = shade.plainColour && shade.alphaScale == 256;
    if (shade.opaque && plain) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(dst.row(y) + x0, src.row(sy + y - dy) + sx + (x0 - dx), std::size_t(x1 - x0) * 4);
        return;
    }
    const bool wide = wideLanes();
    // The texels of row sr from first up to last land on dst from x0 on.
    const int first = sx + (x0 - dx), last = sx + (x1 - dx);
    for (int y = y0; y < y1; ++y) {
        const int sr = sy + y - dy;
        const std::uint32_t* s = src.row(sr);
        std::uint32_t* d = dst.row(y) + (dx - sx);
        if (!runs || shade.opaque) {
            putSpan(d + first, s + first, last - first, shade, wide);
            continue;
        }
        // Clear gaps cost nothing; solid runs of an untinted, unfaded picture are copied.
        // A short run of soft texels (an outline's edge) is blended four at a time on into
        // what follows it: blending a clear texel leaves the screen as it is and a solid one
        // gives what copying it (or blending it with the one weight) gives.
        int done = first;
        for (std::uint32_t i = runs->rowStart[std::size_t(sr)], end = runs->rowStart[std::size_t(sr) + 1];
             i < end; ++i) {
            const TexelRuns::Run& run = runs->runs[i];
            const int b = std::max(done, int(run.begin)), e = std::min(last, int(run.end));
            if (e <= b) continue;
            if (run.solid && plain) {
                std::memcpy(d + b, s + b, std::size_t(e - b) * 4);
                done = e;
            } else if (run.solid && shade.plainColour) {
                blendSolidSpan(d + b, s + b, e - b, 255 * shade.alphaScale >> 8, wide);
                done = e;
            } else {
                done = std::min(last, b + (e - b + 3) / 4 * 4);
                putSpan(d + b, s + b, done - b, shade, wide);
            }
        }
    }
}

bool blitLayer(const PixelRows& src, const TexturedRect& r, const PixelRows& dst, const TexelRuns& runs) {
    const Color white{255, 255, 255, 255};
    if (r.color != white || r.u0 != 0 || r.v0 != 0 || r.u1 != 1 || r.v1 != 1) return false;
    const bool upright = std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0;
    if (!upright || std::abs(r.ex - src.width) >= 1 || std::abs(r.fy - src.height) >= 1) return false;
    const int dx = int(std::lround(r.ax + r.ex / 2 - src.width / 2.0)),
              dy = int(std::lround(r.ay + r.fy / 2 - src.height / 2.0));
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + src.width), y1 = std::min(dst.height, dy + src.height);
    // Its clear gaps cost nothing and its solid runs are copied; a short soft run is laid
    // four texels at a time on into what follows it (clear and solid texels come out the
    // same so).
    const int first = x0 - dx, last = x1 - dx;
    for (int y = y0; y < y1; ++y) {
        const int sr = y - dy;
        const std::uint32_t* s = src.row(sr);
        std::uint32_t* d = dst.row(y) + dx;
        int done = first;
        for (std::uint32_t i = runs.rowStart[std::size_t(sr)], end = runs.rowStart[std::size_t(sr) + 1];
             i < end; ++i) {
            const TexelRuns::Run& run = runs.runs[i];
            const int b = std::max(done, int(run.begin)), e = std::min(last, int(run.end));
            if (e <= b) continue;
            if (run.solid) {
                std::memcpy(d + b, s + b, std::size_t(e - b) * 4);
                done = e;
            } else {
                done = std::min(last, b + (e - b + 3) / 4 * 4);
                layerSpan(d + b, s + b, done - b);
            }
        }
    }
    return true;
}

}  // namespace pf
