#include "platform/backend/ImageHeader.h"

#include <cstring>
#include <fstream>

namespace pf {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

std::optional<ImageHeader> png(const std::uint8_t* d, std::size_t n) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the IHDR chunk: length, type, width, height.
    if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Png, be32(d + 16), be32(d + 20)};
}

/// Every chunk (length, type, data, checksum) lies within the bytes, up to the end chunk.
bool pngChunksFit(const std::uint8_t* d, std::size_t n) {
    std::size_t pos = 8;
    while (n - pos >= 12) {
        const std::uint32_t length = be32(d + pos);
        // A chunk is never longer than 2^31 - 1 bytes.
        if (length > 0x7fffffffu || n - pos - 12 < length) return false;
        if (std::memcmp(d + pos + 4, "IEND", 4) == 0) return true;
        pos += 12 + std::size_t{length};
    }
    return false;
}

/// Whether the segments lead to a scan and the end-of-image marker follows it. Inside scan
/// data a 0xFF byte is followed only by 0x00 or a restart marker, so FF D9 there is the
/// end; a progressive file's later scans sit between and are passed over the same way.
bool jpegEnds(const std::uint8_t* d, std::size_t n) {
    std::size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return false;
        const std::uint8_t marker = d[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9) return false;
        const std::size_t length = (std::size_t{d[pos + 2]} << 8) | d[pos + 3];
        if (length < 2) return false;
        pos += 2 + length;
        if (marker == 0xDA) break;
    }
    for (; pos + 1 < n; ++pos)
        if (d[pos] == 0xFF && d[pos + 1] == 0xD9) return true;
    return false;
}

// Start-of-frame markers carry the size; C4 (tables), C8 (reserved) and CC (arithmetic
// conditioning) share the range but are not frames.
bool startOfFrame(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

std::optional<ImageHeader> jpeg(const std::uint8_t* d, std::size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return std::nullopt;
        const std::uint8_t marker = d[pos + 1];
        if (marker == 0xFF) {
            ++pos;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        const std::size_t length = be16(d + pos + 2);
        if (length < 2) return std::nullopt;
        if (startOfFrame(marker)) {
            if (pos + 9 > n || length < 7) return std::nullopt;
            return ImageHeader{ImageHeader::Format::Jpeg, be16(d + pos + 7), be16(d + pos + 5)};
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size) {
    if (!data) return std::nullopt;
    if (auto h = png(data, size)) return h;
    return jpeg(data, size);
}

bool wholePicture(const ImageHeader& h, const std::uint8_t* data, std::size_t size) {
    if (!data) return false;
    return h.format == ImageHeader::Format::Png ? pngChunksFit(data, size) : jpegEnds(data, size);
}

bool decodableSize(const ImageHeader& h) {
    return h.width > 0 && h.height > 0 && h.width <= kMaxDecodedSide && h.height <= kMaxDecodedSide &&
           std::uint64_t(h.width) * h.height <= kMaxDecodedPixels;
}

std::pair<double, double> artDesignSize(const std::string& assetDir, const std::string& art) {
    for (int d = 1; d <= 3; ++d) {
        std::ifstream in(assetDir + "/" + std::to_string(d) + "x/" + art + ".png", std::ios::binary);
        // The signature and the IHDR chunk are all it takes to know the size.
        std::uint8_t head[24] = {};
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) continue;
        const auto header = readImageHeader(head, sizeof head);
        if (header && header->format == ImageHeader::Format::Png)
            return {double(header->width) / d, double(header->height) / d};
    }
    return {0, 0};
}

}  // namespace pf
