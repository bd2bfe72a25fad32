#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareSizedCopies.h"
#include "tests/SoftwarePictures.h"

using namespace pf::testing;

namespace {

/// An upright rectangle of the picture's part at a size of whole pixels, on whole pixels.
pf::TexturedRect uprightAt(double x, double y, double w, double h, pf::Color tint, float u0 = 0, float v0 = 0,
                           float u1 = 1, float v1 = 1) {
    pf::TexturedRect r;
    r.ax = x, r.ay = y, r.ex = w, r.fy = h;
    r.u0 = u0, r.v0 = v0, r.u1 = u1, r.v1 = v1;
    r.color = tint;
    return r;
}

}  // namespace

// Particles are drawn from copies of their picture made at the whole-pixel sizes they are
// drawn at. Laid on whole pixels, a copy must draw the pixels the filtered blit draws there
// (give or take the last bit of a sample's rounding), tinted, faded and cut by the screen's
// edges; a copy is made once for each size and part.
TEST(BackendSoftwareSizedCopiesTest, SizedCopiesDrawWhatTheFilteredBlitDrawsOnWholePixels) {
    const Surface picture = pictureWithHoles();
    const pf::PixelRows from = rowsOf(picture.get());
    struct Case {
        const char* what;
        pf::TexturedRect rect;
    };
    const pf::Color white{255, 255, 255, 255};
    const Case cases[] = {
        {"smaller", uprightAt(10, 7, 23, 17, white)},
        {"larger, tinted and faded", uprightAt(3, 2, 55, 40, {180, 150, 100, 185})},
        {"a part, smaller, faded",
         uprightAt(20, 12, 12, 11, {255, 255, 255, 90}, 0.02f, 0.04f, 0.48f, 0.96f)},
        {"cut by the left and top edges", uprightAt(-9, -5, 30, 21, {80, 76, 72, 150})},
        {"cut by the right and bottom edges", uprightAt(50, 40, 30, 21, white)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::SizedCopies copies;
        std::vector<std::uint32_t> want = busyScreen(), got = busyScreen();
        pf::blitRect(from, c.rect, rowsOf(want), false);
        ASSERT_TRUE(pf::blitSizedCopy(copies, from, c.rect, rowsOf(got)));
        int wrong = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int(channel(want[i], shift)) - int(channel(got[i], shift))));
            if (worst > 1 && wrong++ < 3)
                ADD_FAILURE() << "pixel " << i % kScreenW << "," << i / kScreenW << ": " << std::hex << got[i]
                              << " instead of " << want[i];
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_NE(got, busyScreen());
        // Drawn again, the copy is taken as it is.
        pf::blitSizedCopy(copies, from, c.rect, rowsOf(got));
        EXPECT_EQ(copies.size(), 1u);
    }
}

// What a copy at a size cannot stand for is left to the filtered blit, drawing nothing:
// turned or mirrored rectangles, a picture at its own size, copies too large to keep.
TEST(BackendSoftwareSizedCopiesTest, SizedCopiesAreOnlyForUprightRectanglesAtAnotherSize) {
    const Surface picture = pictureWithHoles();
    const pf::PixelRows from = rowsOf(picture.get());
    const pf::Color white{255, 255, 255, 255};
    pf::TexturedRect turned = rectAt({30, 0.8, false, white}, picture->w, picture->h);
    pf::TexturedRect mirrored = rectAt({0, 0.8, true, white}, picture->w, picture->h);
    const struct {
        const char* what;
        pf::TexturedRect rect;
    } cases[] = {
        {"turned", turned},
        {"mirrored", mirrored},
        {"at its own size", uprightAt(4, 4, picture->w, picture->h, white)},
        {"too large", uprightAt(0, 0, pf::SizedCopies::kLargest + 1, 20, white)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::SizedCopies copies;
        std::vector<std::uint32_t> got = busyScreen();
        EXPECT_FALSE(pf::blitSizedCopy(copies, from, c.rect, rowsOf(got)));
        EXPECT_EQ(got, busyScreen());
        EXPECT_EQ(copies.size(), 0u);
    }
}
