#include "platform/backend/sdl/SoftwareBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareRuns.h"
#include "platform/backend/sdl/SoftwareSampling.h"
#include "platform/backend/sdl/SoftwareSizedCopies.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace pf {

namespace {

using namespace pixels;

#if defined(PF_WIDE_LANES)

/// blendSpan's sums eight pixels at a time; returns how many pixels it did (a multiple of 8).
PF_WIDE int blendSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alphaScale) {
    const __m256i zero = _mm256_setzero_si256(), alphaWords = _mm256_set1_epi64x(std::int64_t(255) << 48);
    const __m256i colourWords = _mm256_set1_epi64x(0x0000ffffffffffffll), full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128), scale = _mm256_set1_epi16(std::int16_t(alphaScale));
    const __m256i alphaBytes = _mm256_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alpha = _mm256_and_si256(sp, alphaBytes);
        // Wholly clear texels leave the screen as it is; wholly solid ones replace it.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (alphaScale == 256 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
            continue;
        }
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            __m256i sw = h ? _mm256_unpackhi_epi8(sp, zero) : _mm256_unpacklo_epi8(sp, zero);
            const __m256i dw = h ? _mm256_unpackhi_epi8(dp, zero) : _mm256_unpacklo_epi8(dp, zero);
            __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xff), 0xff);
            if (alphaScale != 256) a = _mm256_srli_epi16(_mm256_mullo_epi16(a, scale), 8);
            sw = _mm256_or_si256(_mm256_and_si256(sw, colourWords), alphaWords);
            __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(sw, a),
                                           _mm256_mullo_epi16(dw, _mm256_sub_epi16(full, a)));
            sum = _mm256_add_epi16(sum, half);
            out[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(out[0], out[1]));
    }
    return i;
}

/// blendSolidSpan's sums eight pixels at a time; returns how many pixels it did.
PF_WIDE int blendSolidSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t sa) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    const __m256i weight = _mm256_set1_epi16(std::int16_t(sa)),
                  rest = _mm256_set1_epi16(std::int16_t(255 - sa));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            // Solid texels: their alpha is whole already, as blendOver takes it.
            const __m256i sw = h ? _mm256_unpackhi_epi8(sp, zero) : _mm256_unpacklo_epi8(sp, zero);
            const __m256i dw = h ? _mm256_unpackhi_epi8(dp, zero) : _mm256_unpacklo_epi8(dp, zero);
            __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(sw, weight), _mm256_mullo_epi16(dw, rest));
            sum = _mm256_add_epi16(sum, half);
            out[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(out[0], out[1]));
    }
    return i;
}

#endif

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

/// std::llround without the library call: the nearest whole number, halves away from zero.
inline std::int64_t roundedHalfAway(double v) {
    const auto whole = std::int64_t(v);
    // Exact: v and its whole part share their leading bits.
    const double part = v - double(whole);
    return whole + (part >= 0.5 ? 1 : 0) - (part <= -0.5 ? 1 : 0);
}

/// n texels tinted by shade (alpha included) and blended over d: Shade::put's sums, four
/// pixels at a time where the processor has SSE2.
void blendTintedSpan(std::uint32_t* d, const std::uint32_t* s, int n, const Shade& shade) {
    int i = 0;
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
        blendTintedSpan(d, s, n, shade);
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

}  // namespace

std::optional<TexturedRect> texturedRectOf(const std::vector<Vertex>& vs, const std::vector<int>& indices) {
    if (vs.size() != 4 || indices.size() != 6) return std::nullopt;
    for (int i : indices) {
        if (i < 0 || i > 3) return std::nullopt;
    }
    const Color c = vs[0].color;
    for (const Vertex& v : vs) {
        if (v.color != c) return std::nullopt;
    }
    float u0 = vs[0].u, u1 = vs[0].u, v0 = vs[0].v, v1 = vs[0].v;
    for (const Vertex& v : vs) {
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    if (u1 <= u0 || v1 <= v0) return std::nullopt;
    // Corners by texture coordinate: [bottom][right].
    const Vertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (const Vertex& v : vs) {
        const bool right = v.u == u1, bottom = v.v == v1;
        if ((!right && v.u != u0) || (!bottom && v.v != v0) || corner[bottom][right]) return std::nullopt;
        corner[bottom][right] = &v;
    }
    int triangleCorners[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) triangleCorners[t] |= 1 << indices[t * 3 + k];
    }
    // Two distinct triangles of the four corners, meeting along a diagonal.
    auto bits = [](int m) { return std::popcount(static_cast<unsigned>(m)); };
    if (bits(triangleCorners[0]) != 3 || bits(triangleCorners[1]) != 3 ||
        (triangleCorners[0] | triangleCorners[1]) != 0xF || triangleCorners[0] == triangleCorners[1]) {
        return std::nullopt;
    }
    const int shared = triangleCorners[0] & triangleCorners[1];
    const auto index = [&](int bottom, int right) {
        return static_cast<int>(corner[bottom][right] - vs.data());
    };
    if (shared != ((1 << index(0, 0)) | (1 << index(1, 1))) &&
        shared != ((1 << index(0, 1)) | (1 << index(1, 0))))
        return std::nullopt;

    const Vertex &a = *corner[0][0], &b = *corner[0][1], &d = *corner[1][0], &cc = *corner[1][1];
    TexturedRect r{
        a.x, a.y, double(b.x) - a.x, double(b.y) - a.y, double(d.x) - a.x, double(d.y) - a.y, u0, v0, u1,
        v1,  c};
    const double w = std::hypot(r.ex, r.ey), h = std::hypot(r.fx, r.fy);
    if (w < 1e-3 || h < 1e-3) return std::nullopt;
    const double tolerance = 0.01 * std::max(w, h) + 0.01;
    if (std::abs(r.ax + r.ex + r.fx - cc.x) > tolerance || std::abs(r.ay + r.ey + r.fy - cc.y) > tolerance)
        return std::nullopt;
    if (std::abs(r.ex * r.fx + r.ey * r.fy) > 0.01 * w * h) return std::nullopt;
    return r;
}

FramedPicture framedCopyOf(const PixelRows& picture) {
    FramedPicture framed;
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return framed;
    const int w = picture.width + 2, h = picture.height + 2;
    framed.texels.resize(std::size_t(w) * std::size_t(h));
    framed.rows = {framed.texels.data(), w, h, w * 4};
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = picture.row(std::clamp(y - 1, 0, picture.height - 1));
        std::uint32_t* to = framed.rows.row(y);
        to[0] = from[0];
        std::memcpy(to + 1, from, std::size_t(picture.width) * 4);
        to[w - 1] = from[picture.width - 1];
    }
    return framed;
}

void blitRect(const PixelRows& src, const TexturedRect& r, const PixelRows& dst, bool opaque,
              const TexelRuns* runs, bool scalarOnly, const PixelRows* framed) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    if (runs && !opaque && runs->empty()) return;
    const Shade shade(r.color, opaque);
    // The part of the picture drawn, in texels.
    const double sx = double(r.u0) * src.width, sy = double(r.v0) * src.height;
    const double sw = double(r.u1 - r.u0) * src.width, sh = double(r.v1 - r.v0) * src.height;
    const int ix0 = std::clamp(int(std::floor(sx)), 0, src.width - 1),
              iy0 = std::clamp(int(std::floor(sy)), 0, src.height - 1);
    const int ix1 = std::clamp(int(std::ceil(sx + sw)) - 1, ix0, src.width - 1);
    const int iy1 = std::clamp(int(std::ceil(sy + sh)) - 1, iy0, src.height - 1);

    // Upright, unmirrored and within a pixel of its own size: copied texel for texel at
    // the nearest whole pixel, as sharp as the picture itself.
    const bool upright = std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0;
    const int cw = int(std::lround(sw)), ch = int(std::lround(sh));
    if (upright && std::abs(r.ex - sw) < 1 && std::abs(r.fy - sh) < 1 &&
        std::abs(sx - std::round(sx)) < 1e-3 && std::abs(sy - std::round(sy)) < 1e-3 && cw > 0 && ch > 0) {
        const int csx = int(std::lround(sx)), csy = int(std::lround(sy));
        if (csx < 0 || csy < 0 || csx + cw > src.width || csy + ch > src.height) return;
        const double cx = r.ax + r.ex / 2, cy = r.ay + r.fy / 2;
        copyTexels(src, csx, csy, cw, ch, dst, int(std::lround(cx - cw / 2.0)),
                   int(std::lround(cy - ch / 2.0)), shade, runs);
        return;
    }

    const double det = r.ex * r.fy - r.ey * r.fx;
    if (std::abs(det) < 1e-9) return;
    // Screen point p = a + s e + t f; s and t in [0, 1) inside. Both are linear in x and y.
    const double sdx = r.fy / det, sdy = -r.fx / det, tdx = -r.ey / det, tdy = r.ex / det;
    // Narrowed to where a sample can reach a texel that is not clear: a sample at texel
    // coordinate u (texel centres whole) takes the texels floor(u) and floor(u) + 1, so
    // only u within two texels of the clear margin's inner edge can (one texel to spare).
    double sLo = 0, sHi = 1, tLo = 0, tHi = 1;
    if (runs && !opaque) {
        sLo = std::max(0.0, (runs->left - 1.5 - sx) / sw), sHi = std::min(1.0, (runs->right + 1.5 - sx) / sw);
        tLo = std::max(0.0, (runs->top - 1.5 - sy) / sh), tHi = std::min(1.0, (runs->bottom + 1.5 - sy) / sh);
        if (sHi <= sLo || tHi <= tLo) return;
    }
    // Bounds on screen of the part (s0..s1, t0..t1) of the rectangle.
    struct Box {
        double minX, maxX, minY, maxY;
    };
    auto boxOf = [&](double s0, double s1, double t0, double t1) {
        Box b{r.ax + s0 * r.ex + t0 * r.fx, 0, r.ay + s0 * r.ey + t0 * r.fy, 0};
        b.maxX = b.minX, b.maxY = b.minY;
        for (const auto& [s, t] : {std::pair{s1, t0}, std::pair{s0, t1}, std::pair{s1, t1}}) {
            const double x = r.ax + s * r.ex + t * r.fx, y = r.ay + s * r.ey + t * r.fy;
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x), b.minY = std::min(b.minY, y),
            b.maxY = std::max(b.maxY, y);
        }
        return b;
    };
    const Box whole = boxOf(0, 1, 0, 1), narrowed = boxOf(sLo, sHi, tLo, tHi);
    const int y0 = std::max(0, int(std::floor(narrowed.minY))),
              y1 = std::min(dst.height, int(std::ceil(narrowed.maxY)));
    const int xLo = std::max(0, int(std::floor(whole.minX))),
              xHi = std::min(dst.width, int(std::ceil(whole.maxX)));
    const SampleArea area{ix0, iy0, ix1, iy1};
    // The whole picture, from its framed copy: a sample's texels, one texel further in
    // across and down, are all there.
    const bool fromFrame = framed && !scalarOnly && ix0 == 0 && iy0 == 0 && ix1 == src.width - 1 &&
                           iy1 == src.height - 1 && framed->width == src.width + 2 &&
                           framed->height == src.height + 2;
    const SampleArea framedArea{0, 0, src.width + 1, src.height + 1};
    const RowSampler sampleRow =
        fromFrame ? RowSampler(*framed, framedArea, shade) : RowSampler(src, area, shade, scalarOnly);
    const std::int64_t frameShift = fromFrame ? std::int64_t(1) << 16 : 0;
    constexpr double kOne = 65536.0;
    const std::int64_t stepX = std::llround(sdx * sw * kOne), stepY = std::llround(tdx * sh * kOne);
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - r.ay;
        // s, t at the centre of pixel x: base + x * step.
        const double sBase = (0.5 - r.ax) * sdx + py * sdy, tBase = (0.5 - r.ax) * tdx + py * tdy;
        auto within = [](double base, double step, double from, double to, double& lo, double& hi) {
            // base + x * step in [from, to).
            if (std::abs(step) < 1e-12) {
                if (base < from || base >= to) hi = lo;
                return;
            }
            double a = (from - base) / step, b = (to - base) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::ceil(a - 1e-9)), hi = std::min(hi, std::ceil(b - 1e-9));
        };
        // The row as the whole rectangle crosses it, and the part of it narrowed to.
        double wholeLo = xLo, wholeHi = xHi, lo = xLo, hi = xHi;
        within(sBase, sdx, 0, 1, wholeLo, wholeHi);
        within(tBase, tdx, 0, 1, wholeLo, wholeHi);
        within(sBase, sdx, sLo, sHi, lo, hi);
        within(tBase, tdx, tLo, tHi, lo, hi);
        lo = std::max(lo, wholeLo), hi = std::min(hi, wholeHi);
        if (hi <= lo) continue;
        // Walked from where the whole rectangle's row starts, so that the samples are
        // rounded the same wherever the row is narrowed to.
        const int xw = int(wholeLo), xa = int(lo), xb = int(hi);
        // Texel coordinates of the pixel centre, texel centres at whole numbers, in 16.16.
        const double s0 = sBase + xw * sdx, t0 = tBase + xw * tdx;
        SampleWalk walk{roundedHalfAway((sx + s0 * sw - 0.5) * kOne),
                        roundedHalfAway((sy + t0 * sh - 0.5) * kOne), stepX, stepY};
        walk.x += (xa - xw) * walk.stepX + frameShift, walk.y += (xa - xw) * walk.stepY + frameShift;
        sampleRow(walk, dst.row(y) + xa, xb - xa);
    }
}

const SizedCopies::Copy* SizedCopies::at(const PixelRows& src, const TexturedRect& part, int width,
                                         int height) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    const Key key{part.u0, part.v0, part.u1, part.v1, width, height};
    if (auto it = copies_.find(key); it != copies_.end()) return &it->second;
    // A bounded number: pictures drawn at ever new sizes start over now and then.
    if (copies_.size() >= kMostCopies) copies_.clear();
    Copy& copy = copies_[key];
    copy.texels.assign(std::size_t(width) * std::size_t(height), 0);
    copy.rows = {copy.texels.data(), width, height, width * 4};
    // The samples blitRect takes at the pixel centres of the picture laid on whole pixels,
    // put as they are (opaque: no blending), alpha and all.
    TexturedRect whole;
    whole.ex = width, whole.fy = height;
    whole.u0 = part.u0, whole.v0 = part.v0, whole.u1 = part.u1, whole.v1 = part.v1;
    whole.color = {255, 255, 255, 255};
    blitRect(src, whole, copy.rows, true);
    if (auto runs = texelRunsOf(copy.rows)) copy.runs = std::move(*runs);
    return &copy;
}

bool blitSizedCopy(SizedCopies& copies, const PixelRows& src, const TexturedRect& r, const PixelRows& dst) {
    // Upright and unmirrored, and not at the picture's own size (that is copied as it is).
    if (!(std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0)) return false;
    const int w = int(std::lround(r.ex)), h = int(std::lround(r.fy));
    if (std::abs(r.ex - double(r.u1 - r.u0) * src.width) < 1 &&
        std::abs(r.fy - double(r.v1 - r.v0) * src.height) < 1)
        return false;
    const SizedCopies::Copy* copy = copies.at(src, r, w, h);
    if (!copy) return false;
    if (copy->runs.empty()) return true;
    const double cx = r.ax + r.ex / 2, cy = r.ay + r.fy / 2;
    copyTexels(copy->rows, 0, 0, w, h, dst, int(std::lround(cx - w / 2.0)), int(std::lround(cy - h / 2.0)),
               Shade(r.color, false), &copy->runs);
    return true;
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
