#include "platform/backend/sdl/SoftwareSpans.h"

#include <algorithm>

#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace pf::spans {

namespace {

using namespace pixels;

std::uint32_t colourAt(const Shading& s, std::int64_t i) {
    std::uint32_t colour = 0;
    for (int k = 0; k < 4; ++k)
        colour = (colour << 8) | std::uint32_t(std::clamp<std::int64_t>(
                                     (s.channel[k] + i * s.step[k] + 32768) >> 16, 0, 255));
    return colour;
}

/// Whether every pixel of the row comes out as its first: each channel is a straight line
/// rounded down, so when its ends round alike all between do too.
bool oneColour(int n, const Shading& s, std::uint32_t& colour) {
    // Not worth looking where a channel changes by a whole step or more along the row.
    for (int k = 0; k < 4; ++k) {
        const std::int64_t step = s.step[k] < 0 ? -s.step[k] : s.step[k];
        if (step >= 65536 || step * std::int64_t(n - 1) >= 65536) return false;
    }
    colour = colourAt(s, 0);
    return colourAt(s, n - 1) == colour;
}

#if defined(__SSE2__)

constexpr std::int64_t kLaneReach = std::int64_t(1) << 29;

/// Whether the row's channels stay well within 32-bit lanes from end to end (rows of four
/// pixels or more).
bool fitsLanes(int n, const Shading& s) {
    for (int k = 0; k < 4; ++k) {
        const std::int64_t first = s.channel[k], last = first + std::int64_t(n - 1) * s.step[k];
        // Four steps then stay within a lane too.
        if (first <= -kLaneReach || first >= kLaneReach || last <= -kLaneReach || last >= kLaneReach)
            return false;
    }
    return true;
}

/// Four 0xAARRGGBB pixels' channels as eight 16-bit lanes each half: s over d with each
/// pixel's own alpha, rounded as blendOver rounds.
__m128i blendHalf(__m128i s, __m128i d) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i whole = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(whole, alpha),
                              _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__m128i blendFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

#if defined(PF_WIDE_LANES)

/// blendHalf on eight pixels' channels: four in each 128-bit half.
PF_WIDE __m256i blendHalfWide(__m256i s, __m256i d) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
    const __m256i whole =
        _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(whole, alpha),
                                 _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
    t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

/// shadeRow's sums eight pixels at a time over the whole eights of n: returns how many
/// pixels it did, and leaves `at` (the channels with their rounding) at the next one.
PF_WIDE int shadeEight(std::uint32_t* d, int n, __m128i& at, __m128i step, bool opaque) {
    // Two pixels to a register, one in each half: 0 and 1, 2 and 3, and so on.
    const __m256i step2 = _mm256_broadcastsi128_si256(_mm_slli_epi32(step, 1));
    const __m256i step8 = _mm256_slli_epi32(step2, 2);
    __m256i a01 = _mm256_inserti128_si256(_mm256_castsi128_si256(at), _mm_add_epi32(at, step), 1);
    __m256i a23 = _mm256_add_epi32(a01, step2), a45 = _mm256_add_epi32(a23, step2);
    __m256i a67 = _mm256_add_epi32(a45, step2);
    // The packs leave the pixels as 0, 2, 4, 6 in the low half and 1, 3, 5, 7 in the high.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i low = _mm256_packs_epi32(_mm256_srai_epi32(a01, 16), _mm256_srai_epi32(a23, 16));
        const __m256i high = _mm256_packs_epi32(_mm256_srai_epi32(a45, 16), _mm256_srai_epi32(a67, 16));
        __m256i px = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order);
        auto* p = reinterpret_cast<__m256i*>(d + x);
        if (!opaque) {
            const __m256i dst = _mm256_loadu_si256(p);
            px = _mm256_packus_epi16(
                blendHalfWide(_mm256_unpacklo_epi8(px, zero), _mm256_unpacklo_epi8(dst, zero)),
                blendHalfWide(_mm256_unpackhi_epi8(px, zero), _mm256_unpackhi_epi8(dst, zero)));
        }
        _mm256_storeu_si256(p, px);
        a01 = _mm256_add_epi32(a01, step8), a23 = _mm256_add_epi32(a23, step8);
        a45 = _mm256_add_epi32(a45, step8), a67 = _mm256_add_epi32(a67, step8);
    }
    at = _mm256_castsi256_si128(a01);
    return x;
}

#endif

#endif

}  // namespace

void blendColourPlain(std::uint32_t* d, int n, std::uint32_t colour) {
    const std::uint32_t sa = colour >> 24;
    if (sa == 255) {
        std::fill_n(d, n, colour);
    } else if (sa != 0) {
        for (int x = 0; x < n; ++x, ++d) *d = blendOver(colour, *d, sa);
    }
}

void blendColour(std::uint32_t* d, int n, std::uint32_t colour) {
#if defined(__SSE2__)
    const std::uint32_t sa = colour >> 24;
    if (sa == 0 || sa == 255 || n < 4) return blendColourPlain(d, n, colour);
    const __m128i zero = _mm_setzero_si128();
    // The colour's share of each channel, and the rounding, are the same for every pixel.
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour | 0xff000000u)), zero);
    const __m128i share =
        _mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(std::int16_t(sa))), _mm_set1_epi16(128));
    const __m128i keep = _mm_set1_epi16(std::int16_t(255 - sa));
    auto half = [&](__m128i dst) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(dst, keep), share);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(d + x);
        const __m128i dst = _mm_loadu_si128(p);
        _mm_storeu_si128(
            p, _mm_packus_epi16(half(_mm_unpacklo_epi8(dst, zero)), half(_mm_unpackhi_epi8(dst, zero))));
    }
    blendColourPlain(d + x, n - x, colour);
#else
    blendColourPlain(d, n, colour);
#endif
}

void shadeRowPlain(std::uint32_t* d, int n, const Shading& s, bool opaque) {
    std::int64_t ch[4] = {s.channel[0], s.channel[1], s.channel[2], s.channel[3]};
    for (int x = 0; x < n; ++x, ++d) {
        std::uint32_t colour = 0;
        for (int k = 0; k < 4; ++k) {
            colour = (colour << 8) | std::uint32_t(std::clamp<std::int64_t>((ch[k] + 32768) >> 16, 0, 255));
            ch[k] += s.step[k];
        }
        const std::uint32_t sa = colour >> 24;
        if (opaque || sa == 255) {
            *d = colour;
        } else if (sa != 0) {
            *d = blendOver(colour, *d, sa);
        }
    }
}

void shadeRow(std::uint32_t* d, int n, const Shading& s, bool opaque) {
    if (n <= 0) return;
    // Gentle shading (a hill's colour across a short row) often gives the row one colour.
    std::uint32_t colour = 0;
    if (oneColour(n, s, colour)) {
        if (opaque) {
            std::fill_n(d, n, colour);
        } else {
            blendColour(d, n, colour);
        }
        return;
    }
#if defined(__SSE2__)
    // The last four are worked out whole, past the row's end too: those values must fit
    // the lanes as well.
    const int whole = (n + 3) / 4 * 4;
    if (!fitsLanes(whole, s)) return shadeRowPlain(d, n, s, opaque);
    // Lanes hold blue, green, red, alpha: the bytes of a pixel in memory.
    const __m128i step = _mm_set_epi32(int(s.step[0]), int(s.step[1]), int(s.step[2]), int(s.step[3]));
    __m128i at = _mm_set_epi32(int(s.channel[0] + 32768), int(s.channel[1] + 32768),
                               int(s.channel[2] + 32768), int(s.channel[3] + 32768));
    int x = 0;
#if defined(PF_WIDE_LANES)
    if (n >= 8 && wideLanes()) x = shadeEight(d, n, at, step, opaque);
#endif
    __m128i at1 = _mm_add_epi32(at, step), at2 = _mm_add_epi32(at1, step), at3 = _mm_add_epi32(at2, step);
    const __m128i step4 = _mm_slli_epi32(step, 2);
    for (; x < n; x += 4) {
        // Saturating packs keep each channel within 0..255, as the clamp does.
        const __m128i first = _mm_packs_epi32(_mm_srai_epi32(at, 16), _mm_srai_epi32(at1, 16));
        const __m128i second = _mm_packs_epi32(_mm_srai_epi32(at2, 16), _mm_srai_epi32(at3, 16));
        __m128i px = _mm_packus_epi16(first, second);
        if (x + 4 <= n) {
            auto* p = reinterpret_cast<__m128i*>(d + x);
            if (!opaque) px = blendFour(px, _mm_loadu_si128(p));
            _mm_storeu_si128(p, px);
        } else {
            // The row's last one to three pixels, through four lanes: beyond the row
            // nothing is read or written.
            std::uint32_t four[4] = {0, 0, 0, 0};
            std::copy(d + x, d + n, four);
            auto* p = reinterpret_cast<__m128i*>(four);
            if (!opaque) px = blendFour(px, _mm_loadu_si128(p));
            _mm_storeu_si128(p, px);
            std::copy(four, four + (n - x), d + x);
        }
        at = _mm_add_epi32(at, step4), at1 = _mm_add_epi32(at1, step4);
        at2 = _mm_add_epi32(at2, step4), at3 = _mm_add_epi32(at3, step4);
    }
#else
    shadeRowPlain(d, n, s, opaque);
#endif
}

bool wide() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

}  // namespace pf::spans
