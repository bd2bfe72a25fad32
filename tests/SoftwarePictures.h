#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/backend/sdl/SoftwareBlit.h"

/// Pictures and screens the software renderer's tests draw with: SDL surfaces of 0xAARRGGBB
/// pixels, a small screen, and where a picture lands on it.
namespace pf::testing {

inline constexpr int kScreenW = 64, kScreenH = 48;
inline constexpr std::uint32_t kBackground = 0xff3070a0u;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

inline Surface argbSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

inline pf::PixelRows rowsOf(SDL_Surface* s) {
    return {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch};
}

inline std::vector<std::uint32_t> screenOf(std::uint32_t colour) {
    return std::vector<std::uint32_t>(kScreenW * kScreenH, colour);
}

inline pf::PixelRows rowsOf(std::vector<std::uint32_t>& pixels) {
    return {pixels.data(), kScreenW, kScreenH, kScreenW * 4};
}

inline std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

struct Placement {
    double degrees;
    double scale;
    bool mirrored;
    pf::Color tint;
};

/// The picture's rectangle on screen, turned about its centre as SDL turns a copy.
inline pf::TexturedRect rectAt(const Placement& p, int w, int h) {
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

/// A picture with what the runs must get right: clear margins of different widths, a clear
/// hole, solid stretches long and short, short clear gaps, soft edges, a clear last column.
inline Surface pictureWithHoles() {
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

inline std::vector<std::uint32_t> busyScreen() {
    std::vector<std::uint32_t> pixels(kScreenW * kScreenH);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | (std::uint32_t(i * 2654435761u >> 8) & 0x00ffffffu);
    return pixels;
}

}  // namespace pf::testing
