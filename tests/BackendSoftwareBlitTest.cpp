/*
 * Checks pf::blitRect against three kinds of reference: SDL's software renderer within a
 * tolerance, a blend rule worked out in the test, and blitRect's own texel-by-texel path, the last
 * two bit for bit. Each comparison starts two pictures or an expected value from the same
 * background, draws, then goes over the pixels and counts the differences. Another test covers
 * texturedRectOf, which decides whether two triangles can be drawn as one rectangle. The choice
 * made by useWideLanes outlasts a call, so the tests that switch it put it back to true when their
 * loops end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareRuns.h"
#include "platform/backend/sdl/SoftwareWide.h"
#include "tests/SoftwarePictures.h"

using namespace pf::testing;

namespace {

/// A small picture like the game's art: colours and alpha ramping across, a clear margin
/// whose pixels carry their neighbours' colour.
Surface fixture() {
    const int w = 24, h = 16;
    Surface s = argbSurface(w, h);
    const pf::PixelRows rows = rowsOf(s.get());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Clamping to 2..21 across and 2..13 down leaves a margin two pixels wide, and a
            // margin pixel takes the colour of the nearest inner one. Linear filtering at the
            // border then mixes in a matching colour, not black.
            const int cx = std::clamp(x, 2, w - 3), cy = std::clamp(y, 2, h - 3);
            const bool margin = cx != x || cy != y;
            // Inside the margin alpha runs from 131 at cx = 2 (120 + 270 / 24) to 238 at cx = 21,
            // so no pixel is fully solid and each one shows some background through it.
            const std::uint32_t a = margin ? 0 : 120 + (135 * cx) / w;
            const std::uint32_t r = 40 + 9 * cx, g = 230 - 12 * cy, b = (cx * cy * 7) & 255;
            rows.row(y)[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return s;
}

}  // namespace

// The game's own blit stands in for the software renderer's rotated, scaled and tinted
// copies: it must put the same pixels where SDL puts them, give or take the filtering.
TEST(BackendSoftwareBlitTest, PicturesLandWhereTheSoftwareRendererPutsThemAtAnyAngleScaleAndTint) {
    const Surface picture = fixture();
    const Placement cases[] = {
        {0, 1, false, {255, 255, 255, 255}},      {0, 1, false, {255, 255, 255, 140}},
        {0, 1.5, false, {255, 255, 255, 255}},    {30, 1, false, {255, 255, 255, 255}},
        {-75, 1.25, false, {200, 120, 255, 255}}, {180, 0.75, false, {255, 255, 255, 255}},
        {20, 1.25, true, {255, 255, 255, 200}},   {90, 1, false, {255, 255, 255, 255}},
    };
    for (const Placement& p : cases) {
        SCOPED_TRACE(testing::Message() << p.degrees << " deg x" << p.scale << (p.mirrored ? " mirrored" : "")
                                        << " alpha " << int(p.tint.a));
        Surface reference = argbSurface(kScreenW, kScreenH), ours = argbSurface(kScreenW, kScreenH);
        SDL_FillRect(reference.get(), nullptr, kBackground);
        SDL_FillRect(ours.get(), nullptr, kBackground);

        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(reference.get());
        ASSERT_NE(sdl, nullptr);
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture.get());
        ASSERT_NE(t, nullptr);
        // The texture is given the state that blitRect takes from its arguments: blending, linear
        // filtering, and the tint's colour and alpha. If one of these differs from the
        // rectangle's, the comparison measures the setting and not the placement.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, p.tint.r, p.tint.g, p.tint.b);
        SDL_SetTextureAlphaMod(t, p.tint.a);
        const float w = float(picture->w * p.scale), h = float(picture->h * p.scale);
        const SDL_FRect at{kScreenW / 2.0f - w / 2, kScreenH / 2.0f - h / 2, w, h};
        // A null centre turns the copy about the middle of `at`, which is the middle of the
        // screen, so angle and scale leave the centre where it is. Mirrored means a vertical flip
        // here, and rectAt has to agree with that.
        SDL_RenderCopyExF(sdl, t, nullptr, &at, p.degrees, nullptr,
                          p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        // SDL queues render commands, so the reference surface is sure to hold the picture only
        // after the flush. The texture goes before its renderer, because destroying a renderer
        // also frees the textures made from it.
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(sdl);

        pf::blitRect(rowsOf(picture.get()), rectAt(p, picture->w, picture->h), rowsOf(ours.get()), false);

        const pf::PixelRows a = rowsOf(reference.get()), b = rowsOf(ours.get());
        // total adds up differences over every colour channel of the screen, far counts pixels
        // with a channel off by more than 48, and covered counts pixels where SDL changed the
        // background.
        long total = 0, far = 0, covered = 0;
        for (int y = 0; y < kScreenH; ++y) {
            for (int x = 0; x < kScreenW; ++x) {
                const std::uint32_t pa = a.row(y)[x], pb = b.row(y)[x];
                int worst = 0;
                // Shifts 0, 8 and 16 take blue, green and red; the alpha byte is not compared.
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = std::abs(int((pa >> shift) & 255) - int((pb >> shift) & 255));
                    total += d;
                    worst = std::max(worst, d);
                }
                far += worst > 48 ? 1 : 0;
                covered += pa != kBackground ? 1 : 0;
            }
        }
        // If SDL drew nothing, an empty result from blitRect would meet both limits below, so the
        // reference must show something first.
        EXPECT_GT(covered, 0);
        // SDL scales a turned picture and then turns it, filtering twice, and places it on
        // whole pixels: edges may fall a pixel apart and it comes out a little softer.
        EXPECT_LT(double(total) / (3.0 * kScreenW * kScreenH), 2.0);
        // Up to one covered pixel in six may be far off, which leaves room for edges. At scale 1
        // the visible core is 20 by 12, about 240 pixels, so about 40 may differ strongly.
        EXPECT_LE(far, covered / 6);
    }
}

TEST(BackendSoftwareBlitTest, OnlyTwoTrianglesOfOneColourMakingARectangleAreTakenForOne) {
    const pf::Color white{255, 255, 255, 255}, grey{128, 128, 128, 255};
    // Corners go round the outline, so the indices 0, 1, 2 and 0, 2, 3 make two triangles that
    // share the diagonal from a to c.
    auto quad = [](pf::Vertex a, pf::Vertex b, pf::Vertex c, pf::Vertex d) {
        return std::vector<pf::Vertex>{a, b, c, d};
    };
    struct Case {
        const char* what;
        std::vector<pf::Vertex> vertices;
        std::vector<int> indices;
        bool rectangle;
    };
    // The refused cases each break one condition. The skewed one has parallel sides but no square
    // corners, the shaded one has a single grey corner, and the last repeats the first triangle,
    // so half of the rectangle is not covered.
    const Case cases[] = {
        {"upright",
         quad({0, 0, white, 0, 0}, {10, 0, white, 1, 0}, {10, 5, white, 1, 1}, {0, 5, white, 0, 1}),
         {0, 1, 2, 0, 2, 3},
         true},
        {"turned a quarter",
         quad({5, 0, white, 0, 0}, {5, 10, white, 1, 0}, {0, 10, white, 1, 1}, {0, 0, white, 0, 1}),
         {0, 1, 2, 0, 2, 3},
         true},
        {"mirrored",
         quad({0, 5, white, 0, 0}, {10, 5, white, 1, 0}, {10, 0, white, 1, 1}, {0, 0, white, 0, 1}),
         {0, 1, 2, 0, 2, 3},
         true},
        {"skewed",
         quad({0, 0, white, 0, 0}, {10, 0, white, 1, 0}, {14, 5, white, 1, 1}, {4, 5, white, 0, 1}),
         {0, 1, 2, 0, 2, 3},
         false},
        {"shaded corner",
         quad({0, 0, white, 0, 0}, {10, 0, white, 1, 0}, {10, 5, grey, 1, 1}, {0, 5, white, 0, 1}),
         {0, 1, 2, 0, 2, 3},
         false},
        {"one triangle twice",
         quad({0, 0, white, 0, 0}, {10, 0, white, 1, 0}, {10, 5, white, 1, 1}, {0, 5, white, 0, 1}),
         {0, 1, 2, 0, 1, 2},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::texturedRectOf(c.vertices, c.indices).has_value(), c.rectangle) << c.what;
    }
    // Index 1 is the quarter turn, so the order of the cases matters here. The corner with u, v =
    // 0, 0 is (5, 0); the e side runs to (5, 10), giving (0, 10), and the f side runs to (0, 0),
    // giving -5 across.
    const auto turned = pf::texturedRectOf(cases[1].vertices, cases[1].indices);
    ASSERT_TRUE(turned.has_value());
    EXPECT_DOUBLE_EQ(turned->ax, 5);
    EXPECT_DOUBLE_EQ(turned->ex, 0);
    EXPECT_DOUBLE_EQ(turned->ey, 10);
    EXPECT_DOUBLE_EQ(turned->fx, -5);
}

// A picture at its own size blends over the screen four or eight texels at a time where it
// can: every source alpha over varied backgrounds must come out as the one-texel rule, rounded
// the same way, rows of any length (a tail of fewer than four) and at any offset, with the
// processor's wide loops and without them.
TEST(BackendSoftwareBlitTest, PicturesAtTheirOwnSizeBlendEveryAlphaOverAnyBackgroundExactly) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide loops" : "four at a time");
        pf::useWideLanes(wide);
        // 259 is 256 + 3: a row is long enough to pass through all 256 alphas and leaves a tail of
        // three after groups of four or of eight.
        const int w = 259, h = 6;
        // The screen is larger than the picture, leaving three columns to the left, two to the
        // right, and a row above and below.
        Surface picture = argbSurface(w, h), screen = argbSurface(w + 5, h + 2);
        const pf::PixelRows from = rowsOf(picture.get()), onto = rowsOf(screen.get());
        std::vector<std::uint32_t> before;
        for (int y = 0; y < h + 2; ++y) {
            for (int x = 0; x < w + 5; ++x) {
                const std::uint32_t p = (std::uint32_t(x * 37 + y * 101) & 255) << 24 |
                                        (std::uint32_t(x * 13) & 255) << 16 |
                                        (std::uint32_t(y * 71 + x) & 255) << 8 | (std::uint32_t(x * x) & 255);
                // The blit overwrites the screen, so the expected blend needs this flat copy,
                // whose rows are w + 5 pixels long.
                onto.row(y)[x] = p;
                before.push_back(p);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Every alpha in each row, runs of see-through and of solid texels among them.
                const std::uint32_t a = y == 1 ? (x / 8 % 2) * 255 : std::uint32_t(x + y * 43) % 256;
                from.row(y)[x] = a << 24 | (std::uint32_t(255 - x) & 255) << 16 |
                                 (std::uint32_t(x * 3 + y) & 255) << 8 | (std::uint32_t(x * 7) & 255);
            }
        }
        pf::TexturedRect at;
        // The sides are exactly as long as the picture, so texel x, y falls on pixel x + 3, y + 1
        // with no filtering between texels.
        at.ax = 3, at.ay = 1, at.ex = w, at.fy = h;
        at.color = {255, 255, 255, 255};
        pf::blitRect(from, at, onto, false);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t s = from.row(y)[x], d = before[std::size_t((y + 1) * (w + 5) + x + 3)];
                const std::uint32_t sa = s >> 24;
                std::uint32_t want = 0;
                for (int shift : {0, 8, 16, 24}) {
                    // Alpha blends as a channel whose source value is 255, which gives sa + da *
                    // (255 - sa) / 255. Using the source's own alpha here would multiply it by
                    // itself.
                    const std::uint32_t sc = shift == 24 ? 255 : channel(s, shift);
                    const std::uint32_t mixed = sc * sa + channel(d, shift) * (255 - sa);
                    // Rounds mixed / 255 to the nearest whole number. With sa = 128, a source of
                    // 200 and a background of 51, mixed is 32077, or 125.79 after dividing, and
                    // (64154 + 255) / 510 gives 126. Ties cannot occur, as 255 is odd.
                    want |= ((2 * mixed + 255) / 510) << shift;
                }
                const std::uint32_t got = onto.row(y + 1)[x + 3];
                // wrong goes up for each mismatch, but only the first three are printed.
                if (got != want && wrong++ < 3)
                    ADD_FAILURE() << "texel " << x << "," << y << ": " << std::hex << got << " instead of "
                                  << want;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing outside the picture's place changed.
        for (int x = 0; x < w + 5; ++x) EXPECT_EQ(onto.row(0)[x], before[std::size_t(x)]);
    }
    pf::useWideLanes(true);
}

// The fast paths (runs of clear and solid texels, two or four samples at a time, samples
// from the framed copy without clamping) must draw exactly the pixels of the
// one-texel-at-a-time path: at and off the picture's own size, turned, mirrored, tinted,
// faded, a part of the picture, and cut by the screen's edges; with the processor's wide
// loops and without them.
TEST(BackendSoftwareBlitTest, RunsAndPairedSamplesDrawThePixelsOfTheTexelByTexelPath) {
    const Surface picture = pictureWithHoles();
    const pf::PixelRows from = rowsOf(picture.get());
    const auto runs = pf::texelRunsOf(from);
    ASSERT_TRUE(runs.has_value());
    const pf::FramedPicture framed = pf::framedCopyOf(from);
    struct Case {
        const char* what;
        double degrees, scale, dx, dy;
        bool mirrored;
        pf::Color tint;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    const pf::Color white{255, 255, 255, 255};
    const Case cases[] = {
        {"own size", 0, 1, 0, 0, false, white},
        {"own size, faded", 0, 1, 0, 0, false, {255, 255, 255, 224}},
        {"own size, tinted", 0, 1, 0, 0, false, {200, 90, 255, 160}},
        {"own size, cut by the left edge", 0, 1, -33, 0, false, white},
        {"own size, cut by the right and bottom edges", 0, 1, 30, 20, false, white},
        {"own size, a part", 0, 1, 0, 0, false, white, 8 / 41.f, 5 / 29.f, 30 / 41.f, 20 / 29.f},
        {"scaled up", 0, 1.7, 0, 0, false, white},
        {"scaled up, upside down, tinted", 180, 2.3, 0, 0, true, {90, 255, 200, 255}},
        {"scaled down a little", 0, 0.8, 0.3, 0.6, false, white},
        {"scaled down, faded", 0, 0.6, 0, 0, false, {255, 255, 255, 200}},
        {"turned", 33, 1, 0, 0, false, white},
        {"turned back, scaled", -110, 1.3, 0, 0, false, white},
        {"turned, mirrored, tinted", 15, 0.9, 0, 0, true, {255, 128, 64, 230}},
        {"a quarter turn, cut by the top edge", 90, 1.2, 0, -22, false, white},
        {"turned, a part, scaled", 200, 1.4, 0, 0, false, {180, 255, 255, 255}, 0.1f, 0.2f, 0.55f, 0.9f},
        {"scaled, cut by the left edge", 0, 1.5, -40, 3, false, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size comes from the part of the picture shown, so scale 1 still means one texel to a
        // pixel. For a picture 41 texels wide, u from 8 / 41 to 30 / 41 gives 22; lround absorbs
        // the float error in that difference.
        pf::TexturedRect at =
            rectAt({c.degrees, c.scale, c.mirrored, c.tint}, int(std::lround((c.u1 - c.u0) * picture->w)),
                   int(std::lround((c.v1 - c.v0) * picture->h)));
        // The sides are vectors from the corner, so moving the corner shifts the whole rectangle
        // without turning or resizing it.
        at.ax += c.dx, at.ay += c.dy;
        at.u0 = c.u0, at.v0 = c.v0, at.u1 = c.u1, at.v1 = c.v1;
        // Each bit of way is one switch, so the eight values give every combination. For example,
        // 5 is opaque, four at a time, from the framed copy.
        for (int way = 0; way < 8; ++way) {
            const bool opaque = way & 1, wide = way & 2, fromFrame = way & 4;
            SCOPED_TRACE(testing::Message() << (wide ? "wide loops" : "four at a time")
                                            << (fromFrame ? ", from the framed copy" : ""));
            pf::useWideLanes(wide);
            std::vector<std::uint32_t> want = busyScreen(), got = busyScreen();
            // The final true asks for the texel-by-texel path, which is the reference. The second
            // call passes false there and supplies the runs and, for half of the ways, the framed
            // rows.
            pf::blitRect(from, at, rowsOf(want), opaque, nullptr, true);
            pf::blitRect(from, at, rowsOf(got), opaque, &*runs, false, fromFrame ? &framed.rows : nullptr);
            int wrong = 0;
            for (std::size_t i = 0; i < want.size(); ++i) {
                if (want[i] != got[i] && wrong++ < 3)
                    ADD_FAILURE() << (opaque ? "opaque " : "") << "pixel " << i % kScreenW << ","
                                  << i / kScreenW << ": " << std::hex << got[i] << " instead of " << want[i];
            }
            EXPECT_EQ(wrong, 0);
            // Two blits that both drew nothing would agree, so the reference must differ from the
            // untouched background. This relies on busyScreen returning the same pixels at each
            // call.
            EXPECT_NE(want, busyScreen());
        }
    }
    pf::useWideLanes(true);
}
