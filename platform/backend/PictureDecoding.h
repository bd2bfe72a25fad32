#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf {

/// A decoded picture: straight (not premultiplied) 8-bit RGBA, rows top to bottom.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The largest picture a use accepts, in pixels a side.
struct PictureLimits {
    std::uint32_t maxWidth = 0;
    std::uint32_t maxHeight = 0;
    /// A larger picture, still within what is decoded at all (kMaxDecodedSide and
    /// kMaxDecodedPixels), is decoded whole and scaled down to fit, its shape kept, instead
    /// of refused.
    bool shrinkToFit = false;
};

/// Bytes a picture of this size takes decoded.
constexpr std::size_t decodedBytes(std::uint32_t width, std::uint32_t height) {
    return std::size_t{width} * height * 4;
}

/// Decodes a PNG or JPEG held in memory (any bytes at all: they come from the network) on
/// the calling thread. None when readImageHeader() refuses it, when it is larger than the
/// limits (unless they shrink it to fit), or when it does not decode whole to the size its
/// header gave. PNG goes through
/// a decoder with its own limits on chunk sizes, kept chunk data and picture size; JPEG
/// through the image library after the header check.
std::optional<DecodedPicture> decodePicture(const std::string& bytes, const PictureLimits& limits);

/// A picture decoder: decodePicture, or a stand-in.
using PictureDecode = std::function<std::optional<DecodedPicture>(const std::string&, const PictureLimits&)>;

}  // namespace pf
