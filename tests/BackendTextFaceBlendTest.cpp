#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/TextFaceBlend.h"

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// A picture whose texels run through every alpha a text's edge has (clear, faint, half,
/// nearly and wholly solid) under colours spread over every channel.
Surface pictureOf(int w, int h, std::uint32_t seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    const std::uint32_t alphas[] = {0, 1, 2, 63, 127, 128, 129, 200, 253, 254, 255};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = (alphas[(seed >> 24) % std::size(alphas)] << 24) | (seed & 0x00ffffffu);
        }
    }
    return s;
}

std::vector<std::uint32_t> pixelsOf(const SDL_Surface& s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
        out.insert(out.end(), row, row + s.w);
    }
    return out;
}

}  // namespace

// A text's face laid over its outline must come out as SDL's alpha blit lays it, texel for
// texel, wherever it is placed (within the outline, at its edges, partly or wholly past
// them) and whatever its width (rows of whole fours and of odd tails).
TEST(BackendTextFaceBlendTest, FaceOverOutlineMatchesSdlsBlit) {
    struct Case {
        const char* what;
        int faceW, faceH, outlineW, outlineH, x, y;
    };
    const Case cases[] = {
        {"a face in its outline, as a text is made", 37, 11, 41, 15, 2, 2},
        {"a row of whole fours", 64, 4, 66, 6, 1, 1},
        {"reaching past the right and bottom edges", 30, 9, 33, 12, 7, 5},
        {"reaching past the left and top edges", 30, 9, 33, 12, -3, -2},
        {"wholly beside the outline", 10, 5, 20, 8, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface face = pictureOf(c.faceW, c.faceH, 77);
        Surface ours = pictureOf(c.outlineW, c.outlineH, 991);
        Surface sdls = pictureOf(c.outlineW, c.outlineH, 991);
        ASSERT_TRUE(pf::blendTextFace(*face, *ours, c.x, c.y));
        SDL_Rect at{c.x, c.y, c.faceW, c.faceH};
        SDL_SetSurfaceBlendMode(face.get(), SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(face.get(), nullptr, sdls.get(), &at), 0);
        EXPECT_EQ(pixelsOf(*ours), pixelsOf(*sdls));
    }

    // Every alpha over every outline texel: one row a face alpha, across all outline values
    // of a channel (the others spread).
    const Surface faces = pictureOf(256, 256, 5), outlines = pictureOf(256, 256, 6);
    for (int a = 0; a < 256; ++a) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(faces->pixels) + a * faces->pitch);
        auto* under = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(outlines->pixels) +
                                                       a * outlines->pitch);
        for (int x = 0; x < 256; ++x) {
            row[x] = (std::uint32_t(a) << 24) | (row[x] & 0x00ffffffu);
            under[x] = (under[x] & 0xff00ff00u) | (std::uint32_t(x) << 16) | std::uint32_t(255 - x);
        }
    }
    Surface ours(SDL_ConvertSurface(outlines.get(), outlines->format, 0));
    Surface sdls(SDL_ConvertSurface(outlines.get(), outlines->format, 0));
    ASSERT_TRUE(pf::blendTextFace(*faces, *ours, 0, 0));
    SDL_SetSurfaceBlendMode(faces.get(), SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(faces.get(), nullptr, sdls.get(), nullptr), 0);
    EXPECT_EQ(pixelsOf(*ours), pixelsOf(*sdls));

    // Not ARGB: left to SDL.
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(pf::blendTextFace(*faces, *other, 0, 0));
}
