#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/backend/Renderer.h"

/// The pixel sums the software blits and triangles share, on 0xAARRGGBB pixels.
namespace pf::pixels {

inline constexpr std::uint32_t kLanes = 0x00ff00ffu;

/// Two 8-bit lanes (bits 0-7 and 16-23) each divided by 255, rounded; each lane at most 255 * 255.
inline std::uint32_t divide255(std::uint32_t lanes) {
    lanes += 0x00800080u;
    return ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
}

/// Straight-alpha source over dst with the source's alpha sa (0..255).
inline std::uint32_t blendOver(std::uint32_t s, std::uint32_t d, std::uint32_t sa) {
    // The source's alpha lane counts as whole, so dst alpha becomes sa + da * (1 - sa).
    const std::uint32_t sWhole = s | 0xff000000u;
    const std::uint32_t rb = divide255((sWhole & kLanes) * sa + (d & kLanes) * (255 - sa));
    const std::uint32_t ag = divide255(((sWhole >> 8) & kLanes) * sa + ((d >> 8) & kLanes) * (255 - sa));
    return rb | (ag << 8);
}

/// Each channel times the tint's (alpha included), as the renderer's colour and alpha modulation.
inline std::uint32_t tinted(std::uint32_t p, Color c) {
    const std::uint32_t a = ((p >> 24) * c.a + 127) / 255, r = (((p >> 16) & 255) * c.r + 127) / 255;
    const std::uint32_t g = (((p >> 8) & 255) * c.g + 127) / 255, b = ((p & 255) * c.b + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

/// Bilinear sample between four texels, weights wx, wy in 0..255: down first, then across.
inline std::uint32_t mix(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                         std::uint32_t wx, std::uint32_t wy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(p10), int(p00)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(p11), int(p01)), zero);
    const __m128i down =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(std::int16_t(256 - wy))),
                                     _mm_mullo_epi16(bottom, _mm_set1_epi16(std::int16_t(wy)))),
                       8);
    const std::int16_t l = std::int16_t(256 - wx), r = std::int16_t(wx);
    __m128i across = _mm_mullo_epi16(down, _mm_set_epi16(r, r, r, r, l, l, l, l));
    across = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(across, zero)));
#else
    auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        const std::uint32_t rb = (((a & kLanes) * (256 - w) + (b & kLanes) * w) >> 8) & kLanes;
        const std::uint32_t ag = ((((a >> 8) & kLanes) * (256 - w) + ((b >> 8) & kLanes) * w) >> 8) & kLanes;
        return rb | (ag << 8);
    };
    return lerp(lerp(p00, p01, wy), lerp(p10, p11, wy), wx);
#endif
}

/// How sampled texels go onto the screen: tinted by a colour (alpha included), then blended
/// over it (or put in place as they are, for an opaque picture).
struct Shade {
    Color tint;
    bool plainColour;  // white tint: the texel's colour as it is
    bool opaque;
    std::uint32_t alphaScale = 256;  // tint.a as 0..256

    Shade(Color tint, bool opaque)
        : tint(tint),
          plainColour(tint.r == 255 && tint.g == 255 && tint.b == 255),
          opaque(opaque),
          alphaScale(tint.a + (tint.a >> 7)) {}

    /// The texel as it goes onto the screen, before blending.
    std::uint32_t shaded(std::uint32_t s) const {
        if (!plainColour) return tinted(s, tint);
        if (alphaScale != 256) return (s & 0x00ffffffu) | (((s >> 24) * alphaScale >> 8) << 24);
        return s;
    }

    void put(std::uint32_t* d, std::uint32_t s) const {
        s = shaded(s);
        if (opaque) {
            *d = s;
            return;
        }
        const std::uint32_t sa = s >> 24;
        if (sa == 255) {
            *d = s;
        } else if (sa != 0) {
            *d = blendOver(s, *d, sa);
        }
    }
};

}  // namespace pf::pixels
