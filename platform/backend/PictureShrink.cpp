/*
 * Scales an RGBA picture down by area averaging, one source row at a time. shrinkToFit takes the
 * output size from fittedSize, has shrinkRow narrow a source row into floats, and adds that row,
 * weighted by its vertical overlap, to a running sum. Once the sum spans an output row it is
 * written out as straight 8-bit colour and cleared. Colours stay multiplied by opacity in between,
 * so alpha is divided out only at the end.
 */
#include "platform/backend/PictureShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pf {

namespace {

/// Adds one source row, opacity-weighted, into `out` (outWidth pixels of four floats): each
/// output pixel gets the average over the source pixels its span covers.
void shrinkRow(const std::uint8_t* row, int width, int outWidth, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // At least 1 here, so a source pixel reaches at most two output pixels. From 5 to 2 wide the
    // span is 2.5: pixel 2 is split and gives 0.5 / 2.5 = 0.2 to both.
    const double span = static_cast<double>(width) / outWidth;
    int ox = 0;
    for (int sx = 0; sx < width && ox < outWidth; ++sx) {
        const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
        const float a = p[3] / 255.0f;
        const float px[4] = {p[0] * a, p[1] * a, p[2] * a, a};
        double from = sx;
        const double to = sx + 1.0;
        while (from < to && ox < outWidth) {
            const double end = std::min(to, (ox + 1) * span);
            const auto w = static_cast<float>((end - from) / span);
            for (int c = 0; c < 4; ++c) out[static_cast<std::size_t>(ox) * 4 + c] += px[c] * w;
            from = end;
            // The boundary is a rounded product and may land a hair above the pixel edge it
            // equals; the tolerance still counts the output pixel as finished.
            if (end >= (ox + 1) * span - 1e-9) ++ox;
        }
    }
}

}  // namespace

FittedSize fittedSize(std::uint32_t width, std::uint32_t height, std::uint32_t maxWidth,
                      std::uint32_t maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // 4096 x 2 into 256 x 256 scales by 0.0625: the height, 0.125, is cut to 0 and raised to 1.
    return {std::max(1u, static_cast<std::uint32_t>(width * scale)),
            std::max(1u, static_cast<std::uint32_t>(height * scale))};
}

DecodedPicture shrinkToFit(const DecodedPicture& in, std::uint32_t maxWidth, std::uint32_t maxHeight) {
    // fittedSize gives at least one pixel a side, so a limit of zero has to be turned away here.
    if (in.width <= 0 || in.height <= 0 || maxWidth == 0 || maxHeight == 0) return {};
    if (static_cast<std::uint32_t>(in.width) <= maxWidth &&
        static_cast<std::uint32_t>(in.height) <= maxHeight)
        return in;
    const FittedSize size = fittedSize(static_cast<std::uint32_t>(in.width),
                                       static_cast<std::uint32_t>(in.height), maxWidth, maxHeight);
    DecodedPicture out;
    out.width = static_cast<int>(size.width);
    out.height = static_cast<int>(size.height);
    out.rgba.assign(
        decodedBytes(static_cast<std::uint32_t>(out.width), static_cast<std::uint32_t>(out.height)), 0);
    const std::size_t outRow = static_cast<std::size_t>(out.width) * 4;
    std::vector<float> row(outRow), sum(outRow, 0.0f);
    const double span = static_cast<double>(in.height) / out.height;
    int oy = 0;
    for (int sy = 0; sy < in.height && oy < out.height; ++sy) {
        shrinkRow(in.rgba.data() + static_cast<std::size_t>(sy) * in.width * 4, in.width, out.width, row);
        double from = sy;
        const double to = sy + 1.0;
        while (from < to && oy < out.height) {
            const double end = std::min(to, (oy + 1) * span);
            const auto w = static_cast<float>((end - from) / span);
            for (std::size_t i = 0; i < outRow; ++i) sum[i] += row[i] * w;
            from = end;
            // Without the tolerance, a last boundary rounded just above in.height would leave the
            // bottom row unwritten.
            if (end < (oy + 1) * span - 1e-9) continue;
            // The row is whole: back from opacity-weighted colours to the picture's own.
            std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(oy) * outRow;
            for (int x = 0; x < out.width; ++x) {
                const float* s = &sum[static_cast<std::size_t>(x) * 4];
                const float a = s[3];
                for (int c = 0; c < 3; ++c)
                    dst[x * 4 + c] =
                        a > 0 ? static_cast<std::uint8_t>(std::clamp(std::lround(s[c] / a), 0L, 255L)) : 0;
                dst[x * 4 + 3] = static_cast<std::uint8_t>(std::clamp(std::lround(a * 255), 0L, 255L));
            }
            // The rest of this source row may belong to the next output row, which must start from
            // zero.
            std::fill(sum.begin(), sum.end(), 0.0f);
            ++oy;
        }
    }
    return out;
}

}  // namespace pf
