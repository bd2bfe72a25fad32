#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/PngPicture.h"

namespace testpictures {

/// How many pixels of `got` are off those of `want` by more than `levels` in a colour
/// channel; the first of them is reported as a failure of `frame`, with both colours.
inline int differingPixels(const pf::PngPicture& got, const pf::PngPicture& want, int levels, int frame) {
    int differing = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            const pf::Color a = got.at(x, y), b = want.at(x, y);
            const bool same = std::abs(a.r - b.r) <= levels && std::abs(a.g - b.g) <= levels &&
                              std::abs(a.b - b.b) <= levels;
            if (!same && differing++ == 0) {
                ADD_FAILURE() << "frame " << frame << " pixel " << x << "," << y << ": " << int(a.r) << " "
                              << int(a.g) << " " << int(a.b) << " instead of " << int(b.r) << " " << int(b.g)
                              << " " << int(b.b);
            }
        }
    }
    return differing;
}

}  // namespace testpictures
