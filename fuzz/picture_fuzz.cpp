// Pictures from the network: the header check, then the decode the game really does, and
// the decode row by row that makes the game's own pictures ready, into a resampled copy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/SizedPictureRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto header = pf::readImageHeader(data, size)) pf::wholePicture(*header, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The panel's limits, the larger of the two.
    if (auto picture = pf::decodePicture(bytes, {1350, 1050})) {
        if (picture->rgba.size() != pf::decodedBytes(static_cast<std::uint32_t>(picture->width),
                                                     static_cast<std::uint32_t>(picture->height)))
            __builtin_trap();
    }
    // A size of its own, so that every picture is resampled up or down.
    pf::SizedPictureRows rows(64, 48);
    if (pf::decodePictureRows(bytes, {1350, 1050}, rows)) {
        const pf::SurfacePtr made = rows.take();
        if (!made || made->w != 64 || made->h != 48) __builtin_trap();
    }
    return 0;
}
