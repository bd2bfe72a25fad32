#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace pf {

/// What a picture file says about itself before anything is decoded.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format;
    std::uint32_t width;
    std::uint32_t height;
};

/// Reads the format and size of a PNG or JPEG held in memory, without decoding it; none
/// for anything else or a header cut short. Pictures from the network are checked with
/// it so a small file claiming a huge size is never handed to a decoder.
std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size);

/// Whether the whole file is there, as far as can be told without decoding: every chunk of
/// a PNG lies within the bytes, up to its end chunk; a JPEG's end-of-image marker follows
/// its first scan. A picture from the network that is not whole is never decoded: a chunk
/// claiming more bytes than arrived is refused before any decoder sees it.
bool wholePicture(const ImageHeader& h, const std::uint8_t* data, std::size_t size);

/// The largest picture decoded from memory at all, whatever it is for: each side and
/// the pixel count.
constexpr std::uint32_t kMaxDecodedSide = 4096;
constexpr std::uint64_t kMaxDecodedPixels = 4096ull * 4096ull;

/// Whether a header's size is within those limits and not empty.
bool decodableSize(const ImageHeader& h);

/// The design size (width, height) of an art's PNG in an asset folder: the 1x set's picture
/// size, or a sharper set's divided by its multiple where the folder holds only that (a
/// browser downloads the one its screen needs). (0, 0) when there is no such picture.
std::pair<double, double> artDesignSize(const std::string& assetDir, const std::string& art);

}  // namespace pf
