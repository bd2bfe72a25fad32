#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/backend/sdl/SoftwarePixels.h"

#if defined(__SSE2__)

/// What the sampling loops of every width share: their weights and constants as 16-bit
/// lanes, and how a sample is shaded.
namespace pf::sampling {

/// Weights as 16-bit lanes, made once: spread[w] is w in every lane (w 0..256), across[w]
/// is 256 - w in the low half and w in the high half.
struct Weights {
    alignas(16) std::int16_t spread[257][8];
    alignas(16) std::int16_t across[256][8];
    /// 256 - w in every lane, then w in every lane: both weights down from one place.
    alignas(16) std::int16_t upDown[256][16];

    Weights() {
        for (int w = 0; w <= 256; ++w) std::fill_n(spread[w], 8, std::int16_t(w));
        for (int w = 0; w < 256; ++w) {
            std::fill_n(across[w], 4, std::int16_t(256 - w));
            std::fill_n(across[w] + 4, 4, std::int16_t(w));
            std::fill_n(upDown[w], 8, std::int16_t(256 - w));
            std::fill_n(upDown[w] + 8, 8, std::int16_t(w));
        }
    }
    __m128i all(std::uint32_t w) const { return _mm_load_si128(reinterpret_cast<const __m128i*>(spread[w])); }
    __m128i pair(std::uint32_t w) const {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(across[w]));
    }
    __m128i up(std::uint32_t w) const { return _mm_load_si128(reinterpret_cast<const __m128i*>(upDown[w])); }
    __m128i down(std::uint32_t w) const {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(upDown[w] + 8));
    }
};

inline const Weights& weights() {
    static const Weights w;
    return w;
}

/// Constants of the two-pixel sums, made once a row.
struct Lanes {
    const Weights& w = weights();
    __m128i zero = _mm_setzero_si128();
    __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
    __m128i colourWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i lastByte = _mm_set1_epi16(255);
    __m128i half = _mm_set1_epi16(128);
    __m128i rounding = _mm_set1_epi16(127);
    __m128i by255 = _mm_set1_epi16(std::int16_t(0x8081));
    __m128i tint;   // the tint's channels, for a tinted picture
    __m128i scale;  // 256 for colours and alphaScale for alpha, for a faded untinted one

    explicit Lanes(const pixels::Shade& shade) {
        const Color c = shade.tint;
        tint = _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
        const auto a = std::int16_t(shade.alphaScale);
        scale = _mm_set_epi16(a, 256, 256, 256, a, 256, 256, 256);
    }

    bool clear(__m128i a, __m128i b, __m128i c, __m128i e) const {
        const __m128i any = _mm_unpacklo_epi64(_mm_or_si128(a, b), _mm_or_si128(c, e));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alphaBytes), zero)) == 0xffff;
    }
};

inline __m128i load64(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }

/// How samples are shaded and put, known while the loops are compiled: a row's pixels then
/// test nothing of the shade's but their own alpha.
enum class Put { plain, faded, tinted };

}  // namespace pf::sampling

#endif
