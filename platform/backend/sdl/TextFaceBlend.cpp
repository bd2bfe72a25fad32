/*
 * Blends one ARGB picture over another in place, row by row over the part where they overlap.
 * blendTextFace() clips and locks, then overRow() takes four pixels at a time where SSE2 is there
 * and leaves the rest to over(). Both paths must round alike, or a pixel's colour would depend on
 * its place in the row.
 */
#include "platform/backend/sdl/TextFaceBlend.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

namespace {

/// One texel of the face over one of the outline: clear leaves it, solid replaces it, and
/// between, each channel (alpha counted as whole) is weighted by the face's alpha and the
/// outline's by what is left, each share rounded down.
std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    // The sums below would turn a solid 255 into 254, as 255 * 255 >> 8 is 254.
    if (a == 255) return s;
    s |= 0xff000000u;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        // With a = 128, 200 over 100 gives 100 + 49 = 149. The two shares add up to 254 at most,
        // so nothing carries into the next channel.
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

void overRow(const std::uint32_t* s, std::uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
    auto half = [&](__m128i sw, __m128i dw) {
        // Copies each pixel's alpha word over its four channels. This must come before the next
        // line sets that word to 255.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xff), 0xff);
        sw = _mm_or_si128(sw, alphaWords);
        // A product reaches 65025, which fits 16 bits only unsigned, hence the logical shift.
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sw, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dw, _mm_sub_epi16(full, a)), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(sp, alphaBytes);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // Most of a text's box is clear.
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i solid = _mm_cmpeq_epi32(alpha, alphaBytes);
        const __m128i mixed =
            _mm_packus_epi16(half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                             half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
        // Clear texels keep the outline, solid ones are the face, the rest mixed.
        __m128i out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, mixed));
        // The mixed sums are one too low at both ends: over a clear texel, 200 would become 200 *
        // 255 >> 8 = 199. The masks keep those pixels exact, as the early returns in over() do.
        out = _mm_or_si128(_mm_and_si128(solid, sp), _mm_andnot_si128(solid, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) d[i] = over(s[i], d[i]);
}

}  // namespace

bool blendTextFace(const SDL_Surface& face, SDL_Surface& outline, int x, int y) {
    if (face.format->format != SDL_PIXELFORMAT_ARGB8888 || outline.format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // With x = -3 and a face 10 wide, columns 0 to 6 of the outline are drawn, and the face is
    // read from its column 3 on.
    const int x1 = std::min(outline.w, x + face.w), y1 = std::min(outline.h, y + face.h);
    if (x1 <= x0 || y1 <= y0) return true;
    const bool lockFace = SDL_MUSTLOCK(&face), lockOutline = SDL_MUSTLOCK(&outline);
    if (lockFace && SDL_LockSurface(const_cast<SDL_Surface*>(&face)) != 0) return false;
    if (lockOutline && SDL_LockSurface(&outline) != 0) {
        if (lockFace) SDL_UnlockSurface(const_cast<SDL_Surface*>(&face));
        return false;
    }
    for (int row = y0; row < y1; ++row) {
        // The pitch counts bytes, so the row is found on a byte pointer before the step in pixels.
        // Pixels are read only after locking, since a surface that needs a lock has no dependable
        // pixel pointer before it.
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(face.pixels) +
                                                               std::ptrdiff_t(row - y) * face.pitch) +
                        (x0 - x);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(outline.pixels) +
                                                   std::ptrdiff_t(row) * outline.pitch) +
                  x0;
        overRow(s, d, x1 - x0);
    }
    if (lockOutline) SDL_UnlockSurface(&outline);
    if (lockFace) SDL_UnlockSurface(const_cast<SDL_Surface*>(&face));
    return true;
}

}  // namespace pf
