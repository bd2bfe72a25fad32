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

/// Where decodePictureRows puts a picture's rows, one at a time from the top.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    /// The picture's size, before any row; false refuses it (out of memory) and stops.
    virtual bool start(int width, int height) = 0;
    /// Where row y is written: width * 4 bytes, straight 8-bit RGBA once rowDone(y) runs.
    virtual std::uint8_t* rowFor(int y) = 0;
    virtual void rowDone(int y) = 0;
};

/// decodePicture's checks and limits, with the rows handed over as they are decoded, so a
/// PNG that is not interlaced is never held whole: a picture made at another size from its
/// file needs only a few of its rows at a time. Other pictures are decoded whole first.
/// False (rows may have been handed over by then) where decodePicture gives none.
bool decodePictureRows(const std::string& bytes, const PictureLimits& limits, PictureRows& rows);

/// A picture decoder: decodePicture, or a stand-in.
using PictureDecode = std::function<std::optional<DecodedPicture>(const std::string&, const PictureLimits&)>;

}  // namespace pf
