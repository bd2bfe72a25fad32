#pragma once

#include <cstdint>

#include "platform/backend/sdl/SoftwareWide.h"

#if defined(PF_WIDE_LANES)

namespace pf {

/// blendSpan's sums eight pixels at a time; returns how many pixels it did (a multiple of 8).
PF_WIDE int blendSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alphaScale);

/// blendSolidSpan's sums eight pixels at a time; returns how many pixels it did.
PF_WIDE int blendSolidSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t sa);

/// blendTintedSpan's sums eight pixels at a time (tint's channels a, r, g, b); returns how
/// many pixels it did.
PF_WIDE int blendTintedSpanWide(std::uint32_t* d, const std::uint32_t* s, int n, std::uint8_t a,
                                std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace pf

#endif
