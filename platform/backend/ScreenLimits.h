#pragma once

namespace pf {

/// The largest screen the game draws: what renderers make (a GPU's textures stop at 8192 or
/// 16384 a side; the software renderer's several screen-sized pictures must fit in
/// memory): at most 8192 pixels a side and the pixels of a 7680 x 4320 screen in all.
constexpr int kMaxScreenSide = 8192;
constexpr long long kMaxScreenPixels = 7680LL * 4320LL;

inline bool screenSizeFits(int width, int height) {
    return width >= 16 && height >= 16 && width <= kMaxScreenSide && height <= kMaxScreenSide &&
           static_cast<long long>(width) * height <= kMaxScreenPixels;
}

}  // namespace pf
