#include "platform/backend/sdl/LinearScaler.h"

#include <cstring>

namespace pf {

namespace {

/// Where each of `to` output pixels samples `from` source pixels: pixel centres mapped in
/// 16.16 fixed point, shares in 7 bits, and the ends held at the edge pixels, as the
/// library's scaler does.
std::vector<LinearScaler::Rows> samplesOf(int from, int to) {
    const auto step = static_cast<std::int64_t>((std::uint32_t(from) << 16) / std::uint32_t(to));
    // The first output pixel's centre, rounded as the library rounds it, back to its origin.
    std::int64_t at = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<LinearScaler::Rows> samples(static_cast<std::size_t>(to));
    for (auto& s : samples) {
        const auto index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
        if (at < 0) {
            s = {0, 0, 0};
        } else if (index > from - 2) {
            s = {from - 1, from - 1, 0};
        } else {
            s = {index, index + 1, static_cast<int>(static_cast<std::uint32_t>(at >> 9) & 127)};
        }
        at += step;
    }
    return samples;
}

}  // namespace

LinearScaler::LinearScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth),
      rows_(samplesOf(fromHeight, toHeight)),
      columns_(samplesOf(fromWidth, toWidth)),
      mixed_(static_cast<std::size_t>(fromWidth) * 4) {}

void LinearScaler::scaleRow(int y, const std::uint32_t* first, const std::uint32_t* second,
                            std::uint32_t* out) {
    const Rows rows = rowsOf(y);
    const auto* a = reinterpret_cast<const std::uint8_t*>(first);
    const auto* b = reinterpret_cast<const std::uint8_t*>(second);
    const auto shareB = static_cast<unsigned>(rows.share), shareA = 128 - shareB;
    // Down first, kept at 14 bits: the library's vector path rounds only once, at the end.
    const std::size_t n = static_cast<std::size_t>(fromWidth_) * 4;
    std::uint16_t* mixed = mixed_.data();
    for (std::size_t i = 0; i < n; ++i) mixed[i] = static_cast<std::uint16_t>(a[i] * shareA + b[i] * shareB);
    for (const Rows& c : columns_) {
        const std::uint16_t* p = mixed + static_cast<std::size_t>(c.first) * 4;
        const std::uint16_t* q = mixed + static_cast<std::size_t>(c.second) * 4;
        const auto shareQ = static_cast<unsigned>(c.share), shareP = 128 - shareQ;
        std::uint8_t pixel[4];
        for (int k = 0; k < 4; ++k)
            pixel[k] = static_cast<std::uint8_t>((p[k] * shareP + q[k] * shareQ) >> 14);
        std::memcpy(out++, pixel, 4);
    }
}

}  // namespace pf
