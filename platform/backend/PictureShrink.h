#pragma once

#include <cstdint>

#include "platform/backend/PictureDecoding.h"

namespace pf {

/// The picture scaled down to fit within maxWidth x maxHeight, its shape kept (each side cut
/// to whole pixels, at least one); a picture that fits already comes back as it is. Each
/// pixel is the average of the source pixels it covers, their colours weighted by their
/// opacity so see-through pixels do not darken the edges. Works a row at a time: it holds
/// little more than the two pictures.
DecodedPicture shrinkToFit(const DecodedPicture& in, std::uint32_t maxWidth, std::uint32_t maxHeight);

/// The size shrinkToFit gives a picture of width x height.
struct FittedSize {
    std::uint32_t width, height;
};
FittedSize fittedSize(std::uint32_t width, std::uint32_t height, std::uint32_t maxWidth,
                      std::uint32_t maxHeight);

}  // namespace pf
