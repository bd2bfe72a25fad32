/*
 * Checks the pixels that pf::fillTriangles writes into a memory buffer. Each test fills the buffer
 * with one colour, draws over it through the rows given by rowsOf, then reads pixels back as ARGB
 * words. The first test counts coverage along shared edges; the second looks at colours blended
 * between corners or taken from a tinted picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend/sdl/SoftwareTriangles.h"
#include "tests/SoftwarePictures.h"

using namespace pf::testing;

// A shape cut into triangles must come out as one piece: a gap shows the background
// through, a pixel drawn twice by two half-transparent triangles comes out brighter.
TEST(BackendSoftwareTrianglesTest, TrianglesSharingEdgesCoverEachPixelOfTheirShapeOnce) {
    // One layer over opaque black gives 255 * 128 / 255 = 128, the 0x80 in each colour channel
    // below; a second layer would give about 0xc0.
    const pf::Color faint{255, 255, 255, 128};
    auto corner = [&](float x, float y) { return pf::Vertex{x, y, faint}; };
    struct Case {
        const char* what;
        std::vector<pf::Vertex> vertices;
        std::vector<int> indices;
    };
    // The points at 31.6 and 27.2 split the fan's top and bottom edges without changing its
    // outline, so both cases must fill the same 40 by 30 pixels.
    const Case cases[] = {
        {"a rectangle cut along its diagonal",
         {corner(8, 6), corner(48, 6), corner(48, 36), corner(8, 36)},
         {0, 1, 2, 0, 2, 3}},
        {"a fan round an off-centre point",
         {corner(23.3f, 19.7f), corner(8, 6), corner(31.6f, 6), corner(48, 6), corner(48, 36),
          corner(27.2f, 36), corner(8, 36)},
         {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> pixels = screenOf(0xff000000u);
        pf::fillTriangles(rowsOf(pixels), c.vertices, c.indices, nullptr);
        int once = 0, other = 0;
        for (int y = 0; y < kScreenH; ++y) {
            for (int x = 0; x < kScreenW; ++x) {
                const std::uint32_t p = pixels[y * kScreenW + x];
                const bool inside = x >= 8 && x < 48 && y >= 6 && y < 36;
                if (inside && p == 0xff808080u)
                    ++once;
                else if (inside || p != 0xff000000u)
                    ++other;
            }
        }
        EXPECT_EQ(once, 40 * 30);
        EXPECT_EQ(other, 0);
    }
}

TEST(BackendSoftwareTrianglesTest, TrianglesAreShadedFromTheirCornersAndTexturedTrianglesTintTheirPicture) {
    std::vector<std::uint32_t> pixels = screenOf(kBackground);
    const pf::Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    pf::fillTriangles(rowsOf(pixels), {{0, 0, red}, {64, 0, green}, {0, 48, blue}}, {}, nullptr);
    // Holds the vector by reference, so it also reads the buffer assigned for the textured
    // triangle further down.
    auto at = [&](int x, int y) { return pixels[y * kScreenW + x]; };
    auto near = [](std::uint32_t p, std::uint32_t q, int tolerance) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > tolerance) return false;
        }
        return true;
    };
    EXPECT_TRUE(near(at(0, 0), 0xfffe0101u, 4)) << std::hex << at(0, 0);
    EXPECT_TRUE(near(at(62, 0), 0xff04fb00u, 8)) << std::hex << at(62, 0);
    EXPECT_TRUE(near(at(0, 46), 0xff0300fcu, 10)) << std::hex << at(0, 46);
    // Close to the centroid each corner weighs about a third, and 255 / 3 = 85 = 0x55.
    EXPECT_TRUE(near(at(21, 16), 0xff555555u, 4)) << std::hex << at(21, 16);
    EXPECT_EQ(at(60, 44), kBackground);

    // A picture of one colour through a triangle that is no rectangle, tinted half away.
    const Surface picture = argbSurface(4, 4);
    SDL_FillRect(picture.get(), nullptr, 0xffc0a060u);
    const pf::Color tint{128, 255, 255, 255};
    pixels = screenOf(kBackground);
    pf::PixelRows texture = rowsOf(picture.get());
    pf::fillTriangles(rowsOf(pixels), {{10, 10, tint, 0, 0}, {50, 14, tint, 1, 0}, {20, 40, tint, 0, 1}}, {},
                      &texture);
    // The tint lowers red alone: 0xc0 * 128 / 255 is about 96 = 0x60, while green and blue are
    // scaled by 255 / 255 and stay.
    EXPECT_TRUE(near(at(25, 20), 0xff60a060u, 1)) << std::hex << at(25, 20);
    EXPECT_EQ(at(5, 5), kBackground);
}
