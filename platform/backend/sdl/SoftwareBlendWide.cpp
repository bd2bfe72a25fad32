/*
 * Blends spans of 0xAARRGGBB pixels over the screen with 256-bit integer instructions, when
 * PF_WIDE_LANES is defined. Each loop takes eight pixels, widens their bytes to 16-bit words in
 * two halves, weighs source against screen, divides by 255 with rounding and packs the halves back
 * into bytes. The three differ in where the weight comes from: the texel's faded alpha, one alpha
 * for the whole span, or the texel's tinted alpha. Fewer than eight pixels at the end are left
 * untouched, and the returned count tells the caller where to go on.
 */
#include "platform/backend/sdl/SoftwareBlendWide.h"

#if defined(PF_WIDE_LANES)

namespace pf {

// An alphaScale of 256 means no fading; below that, each texel's alpha is multiplied by it and
// shifted down by 8.
PF_WIDE int blendSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alphaScale) {
    const __m256i zero = _mm256_setzero_si256(), alphaWords = _mm256_set1_epi64x(std::int64_t(255) << 48);
    const __m256i colourWords = _mm256_set1_epi64x(0x0000ffffffffffffll), full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128), scale = _mm256_set1_epi16(std::int16_t(alphaScale));
    const __m256i alphaBytes = _mm256_set1_epi32(int(0xff000000u));
    int i = 0;
    // With n = 19 this does 16 pixels and returns 16. Skipped groups count as done too.
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alpha = _mm256_and_si256(sp, alphaBytes);
        // Wholly clear texels leave the screen as it is; wholly solid ones replace it.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        // Only without fading: a solid texel that is faded has to be mixed with the screen.
        if (alphaScale == 256 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
            continue;
        }
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            // Unpacking works within each 128-bit lane, so the low half holds pixels 0, 1, 4, 5
            // and the high half 2, 3, 6, 7.
            __m256i sw = h ? _mm256_unpackhi_epi8(sp, zero) : _mm256_unpacklo_epi8(sp, zero);
            const __m256i dw = h ? _mm256_unpackhi_epi8(dp, zero) : _mm256_unpacklo_epi8(dp, zero);
            // Copies each pixel's alpha, its top word, into all four of its words, to weigh every
            // channel.
            __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xff), 0xff);
            // Alpha 255 at scale 129 gives 32895 >> 8 = 128. The largest product, 255 * 255 here,
            // still fits an unsigned word.
            if (alphaScale != 256) a = _mm256_srli_epi16(_mm256_mullo_epi16(a, scale), 8);
            // The source's alpha channel counts as 255, so the result's alpha is a plus what 255 -
            // a leaves of the screen's. The real alpha is already in a.
            sw = _mm256_or_si256(_mm256_and_si256(sw, colourWords), alphaWords);
            // The two weights add up to 255, so a sum is at most 65025. Adding 128 and then the
            // sum's own high byte stays below 65536, so no word wraps.
            __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(sw, a),
                                           _mm256_mullo_epi16(dw, _mm256_sub_epi16(full, a)));
            sum = _mm256_add_epi16(sum, half);
            // Divides by 255, rounded: 255 over 0 at alpha 128 is 32640, plus 128 is 32768, plus
            // 128 is 32896, and >> 8 gives 128.
            out[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
        }
        // Packing also goes lane by lane, which undoes the unpacking and puts pixels 0 to 7 back
        // in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(out[0], out[1]));
    }
    return i;
}

/// blendSolidSpan's sums eight pixels at a time; returns how many pixels it did.
PF_WIDE int blendSolidSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t sa) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    // One pair of weights serves the whole span; sa must be within 0..255, or the sums no longer
    // fit their words.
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

PF_WIDE int blendTintedSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint8_t a,
                                std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const __m256i zero = _mm256_setzero_si256();
    // Arguments run from the highest word down, so blue lands in word 0, matching the byte order
    // of the unpacked pixels.
    const __m256i tint = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    // Multiplying by 0x8081 and shifting right by 16 + 7 divides any 16-bit value by 255, rounding
    // down. Channel 200 with tint 128 gives 25727, and so 100.
    const __m256i rounding = _mm256_set1_epi16(127), by255 = _mm256_set1_epi16(std::int16_t(0x8081));
    const __m256i colourWords = _mm256_set1_epi64x(0x0000ffffffffffffll);
    const __m256i alphaWords = _mm256_set1_epi64x(std::int64_t(255) << 48), full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128), alphaBytes = _mm256_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // Wholly clear texels leave the screen as it is.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaBytes), zero)) == -1) continue;
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            __m256i sw = h ? _mm256_unpackhi_epi8(sp, zero) : _mm256_unpacklo_epi8(sp, zero);
            const __m256i dw = h ? _mm256_unpackhi_epi8(dp, zero) : _mm256_unpacklo_epi8(dp, zero);
            // (channel * tint + 127) / 255 exactly, then over the screen as blendOver.
            sw = _mm256_srli_epi16(
                _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(sw, tint), rounding), by255), 7);
            // Taken after tinting, so the tint's alpha fades the texel as well.
            const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xff), 0xff);
            sw = _mm256_or_si256(_mm256_and_si256(sw, colourWords), alphaWords);
            __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(sw, alpha),
                                           _mm256_mullo_epi16(dw, _mm256_sub_epi16(full, alpha)));
            sum = _mm256_add_epi16(sum, half);
            out[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(out[0], out[1]));
    }
    return i;
}

}  // namespace pf

#endif
