#include "platform/backend/PictureDecoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <climits>
#include <cstring>
#include <memory>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureShrink.h"

namespace pf {

namespace {

/// Ancillary chunk data the PNG decoder may keep (text, profiles): the game uses none.
constexpr std::size_t kPngChunkCacheBytes = 1 << 20;

// Lets unique_ptr release the decoder on every early return.
struct SpngFree {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using PngContext = std::unique_ptr<spng_ctx, SpngFree>;

/// A decoder over the bytes with the limits set, once its header agrees with the one read
/// before; nullptr otherwise.
PngContext openPng(const std::string& bytes, const ImageHeader& header, const PictureLimits& limits,
                   spng_ihdr& ihdr) {
    PngContext ctx(spng_ctx_new(0));
    if (!ctx) return nullptr;
    // No chunk can be longer than the file that holds it.
    if (spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight) != 0 ||
        spng_set_chunk_limits(ctx.get(), bytes.size(), kPngChunkCacheBytes) != 0 ||
        spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0) {
        return nullptr;
    }
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0 || ihdr.width != header.width || ihdr.height != header.height)
        return nullptr;
    std::size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0 ||
        size != decodedBytes(header.width, header.height)) {
        return nullptr;
    }
    return ctx;
}

std::optional<DecodedPicture> decodePng(const std::string& bytes, const ImageHeader& header,
                                        const PictureLimits& limits) {
    spng_ihdr ihdr{};
    const PngContext ctx = openPng(bytes, header, limits, ihdr);
    if (!ctx) return std::nullopt;
    DecodedPicture out;
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.rgba.resize(decodedBytes(header.width, header.height));
    if (spng_decode_image(ctx.get(), out.rgba.data(), out.rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return std::nullopt;
    return out;
}

/// The rows of a PNG that is not interlaced, as the decoder makes them.
bool decodePngRows(spng_ctx* ctx, const ImageHeader& header, PictureRows& rows) {
    if (spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
        return false;
    const int height = static_cast<int>(header.height);
    if (!rows.start(static_cast<int>(header.width), height)) return false;
    const std::size_t row = std::size_t{header.width} * 4;
    for (int y = 0; y < height; ++y) {
        // The last row ends the picture; any other end is a fault.
        const int error = spng_decode_row(ctx, rows.rowFor(y), row);
        if (error != 0 && (error != SPNG_EOI || y != height - 1)) return false;
        rows.rowDone(y);
    }
    return true;
}

std::optional<DecodedPicture> decodeJpeg(const std::string& bytes, const ImageHeader& header) {
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The decoder the header named, and no other: the bytes are not sniffed again.
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_LoadTyped_RW(rw, 1, "JPG"));
    // The load call was told to close rw, whether it succeeds or not, so no path here frees it.
    if (!loaded || loaded->w != static_cast<int>(header.width) ||
        loaded->h != static_cast<int>(header.height))
        return std::nullopt;
    // RGBA32 names the byte order in memory, R, G, B, A on any machine, which matches what the PNG
    // path produces.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    DecodedPicture out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(decodedBytes(header.width, header.height));
    // Rows are copied one at a time because a surface's pitch may exceed width * 4: 3 pixels take
    // 12 bytes, but the next row may start later.
    const std::size_t row = std::size_t{header.width} * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            out.rgba.data() + row * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            row);
    SDL_UnlockSurface(rgba.get());
    return out;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(const std::string& bytes, const PictureLimits& limits) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto header = readImageHeader(data, bytes.size());
    if (!header || !wholePicture(*header, data, bytes.size()) || !decodableSize(*header)) return std::nullopt;
    const bool larger = header->width > limits.maxWidth || header->height > limits.maxHeight;
    if (larger && !limits.shrinkToFit) return std::nullopt;
    // Larger than asked but within what is decoded at all: decoded whole, then scaled down.
    const PictureLimits whole = larger ? PictureLimits{kMaxDecodedSide, kMaxDecodedSide} : limits;
    auto decoded = header->format == ImageHeader::Format::Png ? decodePng(bytes, *header, whole)
                                                              : decodeJpeg(bytes, *header);
    if (!decoded || !larger) return decoded;
    return shrinkToFit(*decoded, limits.maxWidth, limits.maxHeight);
}

bool decodePictureRows(const std::string& bytes, const PictureLimits& limits, PictureRows& rows) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto header = readImageHeader(data, bytes.size());
    if (!header || !wholePicture(*header, data, bytes.size()) || !decodableSize(*header)) return false;
    const bool larger = header->width > limits.maxWidth || header->height > limits.maxHeight;
    if (header->format == ImageHeader::Format::Png && !larger) {
        spng_ihdr ihdr{};
        const PngContext ctx = openPng(bytes, *header, limits, ihdr);
        if (!ctx) return false;
        // An interlaced picture's passes each cover the whole of it: it is put together whole.
        if (ihdr.interlace_method == SPNG_INTERLACE_NONE) return decodePngRows(ctx.get(), *header, rows);
    }
    const auto whole = decodePicture(bytes, limits);
    if (!whole || !rows.start(whole->width, whole->height)) return false;
    const std::size_t row = std::size_t(whole->width) * 4;
    for (int y = 0; y < whole->height; ++y) {
        std::memcpy(rows.rowFor(y), whole->rgba.data() + row * std::size_t(y), row);
        rows.rowDone(y);
    }
    return true;
}

}  // namespace pf
