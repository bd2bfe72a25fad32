#pragma once

#include <cstdint>

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareSampling.h"
#include "platform/backend/sdl/SoftwareSamplingLanes.h"
#include "platform/backend/sdl/SoftwareWide.h"

#if defined(PF_WIDE_LANES)

namespace pf::sampling {

/// unclampedPixels four pixels at a time: the whole fours of count; the rest is left.
template <Put kind, bool opaque>
PF_WIDE void unclampedPixelsWide(const PixelRows& src, SampleWalk& walk, std::uint32_t*& d, int& count,
                                 const Lanes& narrow);

/// The across step of unclampedLevelPixels four pixels at a time, over the columns mixed
/// down from origin on: the whole fours of count; the rest is left.
template <Put kind, bool opaque>
PF_WIDE void levelAcrossWide(const std::uint16_t* down, std::int64_t origin, SampleWalk& walk,
                             std::uint32_t*& d, int& count, const Lanes& narrow);

}  // namespace pf::sampling

#endif
