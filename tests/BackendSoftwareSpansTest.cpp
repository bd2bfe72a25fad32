#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/SoftwareSpans.h"
#include "platform/backend/sdl/SoftwareTriangles.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace {

constexpr std::uint32_t kGuard = 0x5a17c3e9u;
constexpr int kGuardCells = 4;

/// Pixels of every kind a row is drawn over: clear, faint, half and solid, colours spread.
std::vector<std::uint32_t> backgroundOf(int n) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(n));
    std::uint32_t seed = 0x1234567u;
    const std::uint32_t alphas[] = {0, 1, 77, 128, 254, 255};
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        row[std::size_t(i)] = (std::uint32_t(alphas[(seed >> 28) % 6]) << 24) | (seed & 0x00ffffffu);
    }
    return row;
}

/// A row of n pixels at `offset` pixels into a line with guard pixels either side, drawn
/// by `draw`; the guards must come through untouched.
template <typename Draw>
std::vector<std::uint32_t> drawnRow(int n, int offset, Draw draw) {
    std::vector<std::uint32_t> line(std::size_t(offset + n + 2 * kGuardCells), kGuard);
    const std::vector<std::uint32_t> background = backgroundOf(n);
    std::copy(background.begin(), background.end(), line.begin() + offset + kGuardCells);
    draw(line.data() + offset + kGuardCells, n);
    return line;
}

const int kWidths[] = {1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 15, 16, 17, 23, 33, 100};

}  // namespace

// One colour blended over a row four pixels at a time must give each pixel what the
// pixel-by-pixel blend gives it, rounded alike, at any width (tails of one to three), any
// place in memory, and any alpha (clear leaves the row, solid puts the colour).
TEST(BackendSoftwareSpansTest, OneColourBlendedOverARowMatchesThePixelByPixelBlend) {
    const std::uint32_t colours[] = {0x00ffffffu, 0x01ff00ffu, 0x02000000u, 0x7f3c8ad2u,
                                     0x80ffffffu, 0xc8102030u, 0xfeabcdefu, 0xff804020u};
    for (std::uint32_t colour : colours) {
        for (int n : kWidths) {
            for (int offset = 0; offset < 4; ++offset) {
                SCOPED_TRACE(std::to_string(colour >> 24) + " alpha, " + std::to_string(n) + " wide, at " +
                             std::to_string(offset));
                const auto wide = drawnRow(
                    n, offset, [&](std::uint32_t* d, int w) { pf::spans::blendColour(d, w, colour); });
                const auto plain = drawnRow(
                    n, offset, [&](std::uint32_t* d, int w) { pf::spans::blendColourPlain(d, w, colour); });
                EXPECT_EQ(wide, plain);
                EXPECT_EQ(wide.front(), kGuard);
                EXPECT_EQ(wide.back(), kGuard);
            }
        }
    }
}

// A row shaded across four or eight pixels at a time must round and clamp every channel as
// the step-by-step row does, blend each pixel by its own alpha, leave what lies past its
// last pixel, and take the plain way where its values would not fit the lanes.
TEST(BackendSoftwareSpansTest, RowsShadedAcrossMatchTheStepByStepRow) {
    constexpr std::int64_t one = 65536;
    struct Case {
        const char* what;
        pf::spans::Shading shading;  // alpha, red, green, blue
    };
    const Case cases[] = {
        {"a hill's gentle shading, one colour over a short row",
         {{255 * one, 90 * one + 100, 140 * one, 60 * one}, {0, 40, -35, 20}}},
        {"a steep ramp in every channel",
         {{255 * one, 10 * one, 250 * one, 128 * one}, {0, 9 * one + 123, -7 * one - 5, one / 3}}},
        {"channels running out past 255 and below 0",
         {{255 * one, 250 * one, 5 * one, 300 * one}, {0, 3 * one, -3 * one, -one}}},
        {"values exactly half way between steps",
         {{255 * one, 100 * one - one / 2, 20 * one + one / 2, 0}, {0, one / 4, -one / 4, one / 2}}},
        {"alpha rising from clear to solid",
         {{-10 * one, 200 * one, 30 * one, 90 * one}, {5 * one + 77, -one, one, 0}}},
        {"alpha falling from solid, colours fixed",
         {{300 * one, 20 * one, 40 * one, 60 * one}, {-4 * one - 3, 0, 0, 0}}},
        {"values far beyond what the lanes hold",
         {{std::int64_t(1) << 40, -(std::int64_t(1) << 40), 128 * one, 7 * one},
          {-(std::int64_t(1) << 33), std::int64_t(1) << 33, 3 * one, 0}}},
        {"a step too large for the lanes",
         {{255 * one, 0, 0, 0}, {0, std::int64_t(1) << 28, 0, -(std::int64_t(1) << 28)}}},
    };
    for (const bool eight : {true, false}) {
        pf::useWideLanes(eight);
        for (const Case& c : cases) {
            for (bool opaque : {true, false}) {
                for (int n : kWidths) {
                    for (int offset = 0; offset < 4; offset += 3) {
                        SCOPED_TRACE(std::string(c.what) + (opaque ? ", opaque, " : ", blended, ") +
                                     std::to_string(n) + " wide, at " + std::to_string(offset) +
                                     (eight ? ", eight at a time" : ", four at a time"));
                        const auto wide = drawnRow(n, offset, [&](std::uint32_t* d, int w) {
                            pf::spans::shadeRow(d, w, c.shading, opaque);
                        });
                        const auto plain = drawnRow(n, offset, [&](std::uint32_t* d, int w) {
                            pf::spans::shadeRowPlain(d, w, c.shading, opaque);
                        });
                        EXPECT_EQ(wide, plain);
                        EXPECT_EQ(wide.front(), kGuard);
                        EXPECT_EQ(wide.back(), kGuard);
                    }
                }
            }
        }
    }
    pf::useWideLanes(true);
}

// A triangle drawn in pieces, each within a clip (as the course's ring draws what scrolls
// into view), must come out as the triangle drawn whole: rows cut anywhere start their
// shading where the whole row would have it.
TEST(BackendSoftwareSpansTest, TrianglesDrawnInClippedPiecesComeOutAsDrawnWhole) {
    constexpr int w = 61, h = 45;
    const pf::Color sky{120, 170, 230, 255}, haze{250, 240, 200, 90}, hill{60, 140, 50, 255},
        dusk{200, 60, 40, 255};
    struct Case {
        const char* what;
        std::vector<pf::Vertex> vertices;
    };
    const Case cases[] = {
        {"one colour, opaque", {{3.2f, 1.7f, hill}, {57.9f, 8.1f, hill}, {20.4f, 43.6f, hill}}},
        {"one colour, blended", {{-5.5f, 2.2f, haze}, {70.1f, 10.3f, haze}, {30.7f, 40.9f, haze}}},
        {"shaded across, opaque", {{1.1f, 3.3f, sky}, {59.6f, 0.4f, hill}, {33.3f, 44.8f, dusk}}},
        {"shaded across with alpha", {{2.6f, 40.2f, haze}, {58.3f, 35.5f, sky}, {12.9f, -3.1f, hill}}},
        {"shaded down only", {{0.5f, 0.5f, sky}, {60.5f, 0.5f, sky}, {0.5f, 44.5f, dusk}}},
    };
    const int cutsX[] = {0, 1, 6, 17, 18, 40, 59, w}, cutsY[] = {0, 3, 4, 22, 43, h};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> whole = backgroundOf(w * h), pieces = whole;
        pf::fillTriangles({whole.data(), w, h, w * 4}, c.vertices, {}, nullptr);
        for (std::size_t i = 0; i + 1 < std::size(cutsX); ++i) {
            for (std::size_t j = 0; j + 1 < std::size(cutsY); ++j) {
                const pf::PixelRect area{cutsX[i], cutsY[j], cutsX[i + 1] - cutsX[i],
                                         cutsY[j + 1] - cutsY[j]};
                pf::fillTriangles({pieces.data(), w, h, w * 4}, c.vertices, {}, nullptr, &area);
            }
        }
        EXPECT_EQ(pieces, whole);
        EXPECT_NE(whole, backgroundOf(w * h));
    }
}

// Where an edge crosses a row's centre line exactly at a pixel's centre (a slope of a tenth
// hits one every ten rows, and a tenth is no exact binary fraction), the pixel belongs to
// the row when the edge is its left end and not when it is its right end; either way it
// is drawn once, by the one triangle whose side it is on.
TEST(BackendSoftwareSpansTest, PixelsWhoseCentresLieOnASlopedEdgeGoToTheRightSideOfIt) {
    constexpr int w = 24, h = 32;
    const pf::Color faint{255, 255, 255, 128};
    // A trapezoid, its sides leaning in by a tenth of a pixel a row, cut along a diagonal.
    const std::vector<pf::Vertex> corners{
        {0.5f, 0.5f, faint}, {20.5f, 0.5f, faint}, {17.5f, 30.5f, faint}, {3.5f, 30.5f, faint}};
    std::vector<std::uint32_t> pixels(w * h, 0xff000000u);
    pf::fillTriangles({pixels.data(), w, h, w * 4}, corners, {0, 1, 2, 0, 2, 3}, nullptr);
    for (int y = 0; y < h; ++y) {
        // Row y's centre line meets the left side at x = 0.5 + y / 10 and the right at 20.5 - y / 10.
        const int first = y < 30 ? (y + 9) / 10 : 0, end = y < 30 ? 20 - y / 10 : 0;
        for (int x = 0; x < w; ++x) {
            SCOPED_TRACE("row " + std::to_string(y) + ", pixel " + std::to_string(x));
            EXPECT_EQ(pixels[std::size_t(y * w + x)], x >= first && x < end ? 0xff808080u : 0xff000000u);
        }
    }

    // A slope of 9/7: on row 21 its crossing is 27.5 exactly, where 21 times the slope
    // rounded comes out a little over; the pixel 27 goes to the triangle right of the edge.
    constexpr int w2 = 40;
    const pf::Color left{200, 0, 0, 255}, right{0, 0, 200, 255};
    std::vector<std::uint32_t> halves(w2 * h, 0xff000000u);
    pf::fillTriangles({halves.data(), w2, h, w2 * 4},
                      {{0.5f, 0.5f, left},
                       {36.5f, 28.5f, left},
                       {0.5f, 28.5f, left},
                       {0.5f, 0.5f, right},
                       {36.5f, 0.5f, right},
                       {36.5f, 28.5f, right}},
                      {}, nullptr);
    for (int y = 0; y < h; ++y) {
        const int edge = y < 28 ? (9 * y + 6) / 7 : 0, end = y < 28 ? 36 : 0;
        for (int x = 0; x < w2; ++x) {
            SCOPED_TRACE("9/7: row " + std::to_string(y) + ", pixel " + std::to_string(x));
            EXPECT_EQ(halves[std::size_t(y * w2 + x)], x < std::min(edge, end) ? 0xffc80000u
                                                       : x < end               ? 0xff0000c8u
                                                                               : 0xff000000u);
        }
    }
}
