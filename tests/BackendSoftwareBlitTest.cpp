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
#include "platform/backend/sdl/SoftwareSizedCopies.h"
#include "platform/backend/sdl/SoftwareTriangles.h"
#include "platform/backend/sdl/SoftwareWide.h"

namespace {

constexpr int kScreenW = 64, kScreenH = 48;
constexpr std::uint32_t kBackground = 0xff3070a0u;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface argbSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

pf::PixelRows rowsOf(SDL_Surface* s) {
    return {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch};
}

/// A small picture like the game's art: colours and alpha ramping across, a clear margin
/// whose pixels carry their neighbours' colour.
Surface fixture() {
    const int w = 24, h = 16;
    Surface s = argbSurface(w, h);
    const pf::PixelRows rows = rowsOf(s.get());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cx = std::clamp(x, 2, w - 3), cy = std::clamp(y, 2, h - 3);
            const bool margin = cx != x || cy != y;
            const std::uint32_t a = margin ? 0 : 120 + (135 * cx) / w;
            const std::uint32_t r = 40 + 9 * cx, g = 230 - 12 * cy, b = (cx * cy * 7) & 255;
            rows.row(y)[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return s;
}

struct Placement {
    double degrees;
    double scale;
    bool mirrored;
    pf::Color tint;
};

/// The picture's rectangle on screen, turned about its centre as SDL turns a copy.
pf::TexturedRect rectAt(const Placement& p, int w, int h) {
    const double sw = w * p.scale, sh = h * p.scale, rad = p.degrees * std::numbers::pi / 180;
    const double c = std::cos(rad), s = std::sin(rad), cx = kScreenW / 2.0, cy = kScreenH / 2.0;
    pf::TexturedRect r;
    // The picture's down axis: flipped for a mirrored copy.
    const double down = p.mirrored ? -1 : 1;
    r.ex = sw * c, r.ey = sw * s;
    r.fx = -sh * s * down, r.fy = sh * c * down;
    r.ax = cx - r.ex / 2 - r.fx / 2, r.ay = cy - r.ey / 2 - r.fy / 2;
    r.color = p.tint;
    return r;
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
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, p.tint.r, p.tint.g, p.tint.b);
        SDL_SetTextureAlphaMod(t, p.tint.a);
        const float w = float(picture->w * p.scale), h = float(picture->h * p.scale);
        const SDL_FRect at{kScreenW / 2.0f - w / 2, kScreenH / 2.0f - h / 2, w, h};
        SDL_RenderCopyExF(sdl, t, nullptr, &at, p.degrees, nullptr,
                          p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(sdl);

        pf::blitRect(rowsOf(picture.get()), rectAt(p, picture->w, picture->h), rowsOf(ours.get()), false);

        const pf::PixelRows a = rowsOf(reference.get()), b = rowsOf(ours.get());
        long total = 0, far = 0, covered = 0;
        for (int y = 0; y < kScreenH; ++y) {
            for (int x = 0; x < kScreenW; ++x) {
                const std::uint32_t pa = a.row(y)[x], pb = b.row(y)[x];
                int worst = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = std::abs(int((pa >> shift) & 255) - int((pb >> shift) & 255));
                    total += d;
                    worst = std::max(worst, d);
                }
                far += worst > 48 ? 1 : 0;
                covered += pa != kBackground ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 0);
        // SDL scales a turned picture and then turns it, filtering twice, and places it on
        // whole pixels: edges may fall a pixel apart and it comes out a little softer.
        EXPECT_LT(double(total) / (3.0 * kScreenW * kScreenH), 2.0);
        EXPECT_LE(far, covered / 6);
    }
}

TEST(BackendSoftwareBlitTest, OnlyTwoTrianglesOfOneColourMakingARectangleAreTakenForOne) {
    const pf::Color white{255, 255, 255, 255}, grey{128, 128, 128, 255};
    auto quad = [](pf::Vertex a, pf::Vertex b, pf::Vertex c, pf::Vertex d) {
        return std::vector<pf::Vertex>{a, b, c, d};
    };
    struct Case {
        const char* what;
        std::vector<pf::Vertex> vertices;
        std::vector<int> indices;
        bool rectangle;
    };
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
    const auto turned = pf::texturedRectOf(cases[1].vertices, cases[1].indices);
    ASSERT_TRUE(turned.has_value());
    EXPECT_DOUBLE_EQ(turned->ax, 5);
    EXPECT_DOUBLE_EQ(turned->ex, 0);
    EXPECT_DOUBLE_EQ(turned->ey, 10);
    EXPECT_DOUBLE_EQ(turned->fx, -5);
}

namespace {

std::vector<std::uint32_t> screenOf(std::uint32_t colour) {
    return std::vector<std::uint32_t>(kScreenW * kScreenH, colour);
}

pf::PixelRows rowsOf(std::vector<std::uint32_t>& pixels) {
    return {pixels.data(), kScreenW, kScreenH, kScreenW * 4};
}

}  // namespace

// A shape cut into triangles must come out as one piece: a gap shows the background
// through, a pixel drawn twice by two half-transparent triangles comes out brighter.
TEST(BackendSoftwareBlitTest, TrianglesSharingEdgesCoverEachPixelOfTheirShapeOnce) {
    const pf::Color faint{255, 255, 255, 128};
    auto corner = [&](float x, float y) { return pf::Vertex{x, y, faint}; };
    struct Case {
        const char* what;
        std::vector<pf::Vertex> vertices;
        std::vector<int> indices;
    };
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

TEST(BackendSoftwareBlitTest, TrianglesAreShadedFromTheirCornersAndTexturedTrianglesTintTheirPicture) {
    std::vector<std::uint32_t> pixels = screenOf(kBackground);
    const pf::Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    pf::fillTriangles(rowsOf(pixels), {{0, 0, red}, {64, 0, green}, {0, 48, blue}}, {}, nullptr);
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
    EXPECT_TRUE(near(at(25, 20), 0xff60a060u, 1)) << std::hex << at(25, 20);
    EXPECT_EQ(at(5, 5), kBackground);
}

namespace {

std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

}  // namespace

// A picture at its own size blends over the screen four or eight texels at a time where it
// can: every source alpha over varied backgrounds must come out as the one-texel rule, rounded
// the same way, rows of any length (a tail of fewer than four) and at any offset, with the
// processor's wide loops and without them.
TEST(BackendSoftwareBlitTest, PicturesAtTheirOwnSizeBlendEveryAlphaOverAnyBackgroundExactly) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide loops" : "four at a time");
        pf::useWideLanes(wide);
        const int w = 259, h = 6;
        Surface picture = argbSurface(w, h), screen = argbSurface(w + 5, h + 2);
        const pf::PixelRows from = rowsOf(picture.get()), onto = rowsOf(screen.get());
        std::vector<std::uint32_t> before;
        for (int y = 0; y < h + 2; ++y) {
            for (int x = 0; x < w + 5; ++x) {
                const std::uint32_t p = (std::uint32_t(x * 37 + y * 101) & 255) << 24 |
                                        (std::uint32_t(x * 13) & 255) << 16 |
                                        (std::uint32_t(y * 71 + x) & 255) << 8 | (std::uint32_t(x * x) & 255);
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
                    const std::uint32_t sc = shift == 24 ? 255 : channel(s, shift);
                    const std::uint32_t mixed = sc * sa + channel(d, shift) * (255 - sa);
                    want |= ((2 * mixed + 255) / 510) << shift;
                }
                const std::uint32_t got = onto.row(y + 1)[x + 3];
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

namespace {

/// A picture with what the runs must get right: clear margins of different widths, a clear
/// hole, solid stretches long and short, short clear gaps, soft edges, a clear last column.
Surface pictureWithHoles() {
    const int w = 41, h = 29;
    Surface s = argbSurface(w, h);
    const pf::PixelRows rows = rowsOf(s.get());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = 0;
            // Rows begin and end at different texels, as the art's outlines do.
            const int left = 9 + (y * 7 % 5) * 2, right = w - 1 - (y * 3 % 4) * 2;
            if (x >= left && x < right && y >= 2 && y < h - 4) {
                const bool hole = x >= 18 && x < 28 && y >= 9 && y < 17;
                const bool gap = y % 5 == 0 && (x == left + 2 || x == left + 3);
                const bool soft = x < left + 2 || x > right - 3 || y < 4 || (y + x) % 11 == 0;
                a = hole || gap ? 0 : soft ? std::uint32_t(40 + (x * 23 + y * 7) % 200) : 255;
            }
            const std::uint32_t r = 30 + 5 * x, g = 250 - 7 * y, b = (x * y * 5) & 255;
            rows.row(y)[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return s;
}

std::vector<std::uint32_t> busyScreen() {
    std::vector<std::uint32_t> pixels(kScreenW * kScreenH);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | (std::uint32_t(i * 2654435761u >> 8) & 0x00ffffffu);
    return pixels;
}

}  // namespace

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
        pf::TexturedRect at =
            rectAt({c.degrees, c.scale, c.mirrored, c.tint}, int(std::lround((c.u1 - c.u0) * picture->w)),
                   int(std::lround((c.v1 - c.v0) * picture->h)));
        at.ax += c.dx, at.ay += c.dy;
        at.u0 = c.u0, at.v0 = c.v0, at.u1 = c.u1, at.v1 = c.v1;
        for (int way = 0; way < 8; ++way) {
            const bool opaque = way & 1, wide = way & 2, fromFrame = way & 4;
            SCOPED_TRACE(testing::Message() << (wide ? "wide loops" : "four at a time")
                                            << (fromFrame ? ", from the framed copy" : ""));
            pf::useWideLanes(wide);
            std::vector<std::uint32_t> want = busyScreen(), got = busyScreen();
            pf::blitRect(from, at, rowsOf(want), opaque, nullptr, true);
            pf::blitRect(from, at, rowsOf(got), opaque, &*runs, false, fromFrame ? &framed.rows : nullptr);
            int wrong = 0;
            for (std::size_t i = 0; i < want.size(); ++i) {
                if (want[i] != got[i] && wrong++ < 3)
                    ADD_FAILURE() << (opaque ? "opaque " : "") << "pixel " << i % kScreenW << ","
                                  << i / kScreenW << ": " << std::hex << got[i] << " instead of " << want[i];
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_NE(want, busyScreen());
        }
    }
    pf::useWideLanes(true);
}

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
TEST(BackendSoftwareBlitTest, SizedCopiesDrawWhatTheFilteredBlitDrawsOnWholePixels) {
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
TEST(BackendSoftwareBlitTest, SizedCopiesAreOnlyForUprightRectanglesAtAnotherSize) {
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
