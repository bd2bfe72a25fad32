#pragma once

#include <cstdint>
#include <vector>

namespace pf {

/// Bilinear resampling of 32-bit pixels (four 8-bit channels, any order) one output row at a
/// time, to the pixel what SDL_SoftStretchLinear makes of the whole picture on this
/// machine's vector path. Each output row is mixed from two source rows at most, and later
/// rows from later ones, so a picture can be resampled while it is being decoded with only
/// a few of its rows at hand.
class LinearScaler {
public:
    /// Both sizes at least 1 and at most 65535 a side.
    LinearScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    /// The source rows an output row is mixed from, and the second one's share in 128ths.
    struct Rows {
        int first = 0;
        int second = 0;
        int share = 0;
    };
    Rows rowsOf(int y) const { return rows_[static_cast<std::size_t>(y)]; }

    /// Output row y (toWidth pixels) from the source rows rowsOf(y) names.
    void scaleRow(int y, const std::uint32_t* first, const std::uint32_t* second, std::uint32_t* out);

private:
    int fromWidth_;
    std::vector<Rows> rows_;
    /// Per output column: the source columns it is mixed from and the second one's share.
    std::vector<Rows> columns_;
    /// A row of the two source rows mixed, in 128ths, four channels a pixel.
    std::vector<std::uint16_t> mixed_;
};

}  // namespace pf
