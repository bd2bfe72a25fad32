#include "platform/backend/sdl/SoftwareBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pf {

namespace {

constexpr std::uint32_t kLanes = 0x00ff00ffu;

/// Two 8-bit lanes (bits 0-7 and 16-23) each divided by 255, rounded; each lane at most 255 * 255.
std::uint32_t divide255(std::uint32_t lanes) {
    lanes += 0x00800080u;
    return ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
}

/// Straight-alpha source over dst with the source's alpha sa (0..255).
std::uint32_t blendOver(std::uint32_t s, std::uint32_t d, std::uint32_t sa) {
    // The source's alpha lane counts as whole, so dst alpha becomes sa + da * (1 - sa).
    const std::uint32_t sWhole = s | 0xff000000u;
    const std::uint32_t rb = divide255((sWhole & kLanes) * sa + (d & kLanes) * (255 - sa));
    const std::uint32_t ag = divide255(((sWhole >> 8) & kLanes) * sa + ((d >> 8) & kLanes) * (255 - sa));
    return rb | (ag << 8);
}

/// Each channel times the tint's (alpha included), as the renderer's colour and alpha modulation.
std::uint32_t tinted(std::uint32_t p, Color c) {
    const std::uint32_t a = ((p >> 24) * c.a + 127) / 255, r = (((p >> 16) & 255) * c.r + 127) / 255;
    const std::uint32_t g = (((p >> 8) & 255) * c.g + 127) / 255, b = ((p & 255) * c.b + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct Shade {
    Color tint;
    bool plainColour;  // white tint: the texel's colour as it is
    bool opaque;

    void put(std::uint32_t* d, std::uint32_t s) const {
        if (!plainColour) {
            s = tinted(s, tint);
        } else if (tint.a != 255) {
            s = (s & 0x00ffffffu) | ((((s >> 24) * tint.a + 127) / 255) << 24);
        }
        if (opaque) {
            *d = s;
            return;
        }
        const std::uint32_t sa = s >> 24;
        if (sa == 255) {
            *d = s;
        } else if (sa != 0) {
            *d = blendOver(s, *d, sa);
        }
    }
};

/// Bilinear sample between four texels, weights wx, wy in 0..256.
std::uint32_t mix(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t wx,
                  std::uint32_t wy) {
    auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        const std::uint32_t rb = (((a & kLanes) * (256 - w) + (b & kLanes) * w) >> 8) & kLanes;
        const std::uint32_t ag = ((((a >> 8) & kLanes) * (256 - w) + ((b >> 8) & kLanes) * w) >> 8) & kLanes;
        return rb | (ag << 8);
    };
    return lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
}

void copyTexels(const PixelRows& src, int sx, int sy, int w, int h, const PixelRows& dst, int dx, int dy,
                const Shade& shade) {
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + w), y1 = std::min(dst.height, dy + h);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* s = src.row(sy + y - dy) + sx + (x0 - dx);
        std::uint32_t* d = dst.row(y) + x0;
        for (int x = x0; x < x1; ++x) shade.put(d++, *s++);
    }
}

}  // namespace

std::optional<TexturedRect> texturedRectOf(const std::vector<Vertex>& vs, const std::vector<int>& indices) {
    if (vs.size() != 4 || indices.size() != 6) return std::nullopt;
    for (int i : indices) {
        if (i < 0 || i > 3) return std::nullopt;
    }
    const Color c = vs[0].color;
    for (const Vertex& v : vs) {
        if (v.color != c) return std::nullopt;
    }
    float u0 = vs[0].u, u1 = vs[0].u, v0 = vs[0].v, v1 = vs[0].v;
    for (const Vertex& v : vs) {
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    if (u1 <= u0 || v1 <= v0) return std::nullopt;
    // Corners by texture coordinate: [bottom][right].
    const Vertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (const Vertex& v : vs) {
        const bool right = v.u == u1, bottom = v.v == v1;
        if ((!right && v.u != u0) || (!bottom && v.v != v0) || corner[bottom][right]) return std::nullopt;
        corner[bottom][right] = &v;
    }
    int triangleCorners[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) triangleCorners[t] |= 1 << indices[t * 3 + k];
    }
    // Two distinct triangles of the four corners, meeting along a diagonal.
    auto bits = [](int m) { return std::popcount(static_cast<unsigned>(m)); };
    if (bits(triangleCorners[0]) != 3 || bits(triangleCorners[1]) != 3 ||
        (triangleCorners[0] | triangleCorners[1]) != 0xF || triangleCorners[0] == triangleCorners[1]) {
        return std::nullopt;
    }
    const int shared = triangleCorners[0] & triangleCorners[1];
    const auto index = [&](int bottom, int right) { return static_cast<int>(corner[bottom][right] - vs.data()); };
    if (shared != ((1 << index(0, 0)) | (1 << index(1, 1))) && shared != ((1 << index(0, 1)) | (1 << index(1, 0))))
        return std::nullopt;

    const Vertex &a = *corner[0][0], &b = *corner[0][1], &d = *corner[1][0], &cc = *corner[1][1];
    TexturedRect r{a.x, a.y, double(b.x) - a.x, double(b.y) - a.y, double(d.x) - a.x, double(d.y) - a.y,
                   u0, v0, u1, v1, c};
    const double w = std::hypot(r.ex, r.ey), h = std::hypot(r.fx, r.fy);
    if (w < 1e-3 || h < 1e-3) return std::nullopt;
    const double tolerance = 0.01 * std::max(w, h) + 0.01;
    if (std::abs(r.ax + r.ex + r.fx - cc.x) > tolerance || std::abs(r.ay + r.ey + r.fy - cc.y) > tolerance)
        return std::nullopt;
    if (std::abs(r.ex * r.fx + r.ey * r.fy) > 0.01 * w * h) return std::nullopt;
    return r;
}

void blitRect(const PixelRows& src, const TexturedRect& r, const PixelRows& dst, bool opaque) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    const Shade shade{r.color, r.color.r == 255 && r.color.g == 255 && r.color.b == 255, opaque};
    // The part of the picture drawn, in texels.
    const double sx = double(r.u0) * src.width, sy = double(r.v0) * src.height;
    const double sw = double(r.u1 - r.u0) * src.width, sh = double(r.v1 - r.v0) * src.height;
    const int ix0 = std::clamp(int(std::floor(sx)), 0, src.width - 1), iy0 = std::clamp(int(std::floor(sy)), 0, src.height - 1);
    const int ix1 = std::clamp(int(std::ceil(sx + sw)) - 1, ix0, src.width - 1);
    const int iy1 = std::clamp(int(std::ceil(sy + sh)) - 1, iy0, src.height - 1);

    // Upright, unmirrored and within a pixel of its own size: copied texel for texel at
    // the nearest whole pixel, as sharp as the picture itself.
    const bool upright = std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0;
    const int cw = int(std::lround(sw)), ch = int(std::lround(sh));
    if (upright && std::abs(r.ex - sw) < 1 && std::abs(r.fy - sh) < 1 && std::abs(sx - std::round(sx)) < 1e-3 &&
        std::abs(sy - std::round(sy)) < 1e-3 && cw > 0 && ch > 0) {
        const int csx = int(std::lround(sx)), csy = int(std::lround(sy));
        if (csx < 0 || csy < 0 || csx + cw > src.width || csy + ch > src.height) return;
        const double cx = r.ax + r.ex / 2, cy = r.ay + r.fy / 2;
        copyTexels(src, csx, csy, cw, ch, dst, int(std::lround(cx - cw / 2.0)), int(std::lround(cy - ch / 2.0)),
                   shade);
        return;
    }

    const double det = r.ex * r.fy - r.ey * r.fx;
    if (std::abs(det) < 1e-9) return;
    // Screen point p = a + s e + t f; s and t in [0, 1) inside. Both are linear in x and y.
    const double sdx = r.fy / det, sdy = -r.fx / det, tdx = -r.ey / det, tdy = r.ex / det;
    const double minX = std::min({r.ax, r.ax + r.ex, r.ax + r.fx, r.ax + r.ex + r.fx});
    const double maxX = std::max({r.ax, r.ax + r.ex, r.ax + r.fx, r.ax + r.ex + r.fx});
    const double minY = std::min({r.ay, r.ay + r.ey, r.ay + r.fy, r.ay + r.ey + r.fy});
    const double maxY = std::max({r.ay, r.ay + r.ey, r.ay + r.fy, r.ay + r.ey + r.fy});
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(dst.height, int(std::ceil(maxY)));
    const int xLo = std::max(0, int(std::floor(minX))), xHi = std::min(dst.width, int(std::ceil(maxX)));
    constexpr double kOne = 65536.0;
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - r.ay;
        // s, t at the centre of pixel x: base + x * step.
        const double sBase = (0.5 - r.ax) * sdx + py * sdy, tBase = (0.5 - r.ax) * tdx + py * tdy;
        double lo = xLo, hi = xHi;
        auto within = [&](double base, double step) {
            // base + x * step in [0, 1).
            if (std::abs(step) < 1e-12) {
                if (base < 0 || base >= 1) hi = lo;
                return;
            }
            double a = -base / step, b = (1 - base) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::ceil(a - 1e-9)), hi = std::min(hi, std::ceil(b - 1e-9));
        };
        within(sBase, sdx);
        within(tBase, tdx);
        if (hi <= lo) continue;
        const int xa = int(lo), xb = int(hi);
        // Texel coordinates of the pixel centre, texel centres at whole numbers, in 16.16.
        const double s0 = sBase + xa * sdx, t0 = tBase + xa * tdx;
        std::int64_t tx = std::llround((sx + s0 * sw - 0.5) * kOne), ty = std::llround((sy + t0 * sh - 0.5) * kOne);
        const std::int64_t stepX = std::llround(sdx * sw * kOne), stepY = std::llround(tdx * sh * kOne);
        std::uint32_t* d = dst.row(y) + xa;
        for (int x = xa; x < xb; ++x, tx += stepX, ty += stepY, ++d) {
            const std::int64_t cx = std::clamp<std::int64_t>(tx, std::int64_t(ix0) << 16, std::int64_t(ix1) << 16);
            const std::int64_t cy = std::clamp<std::int64_t>(ty, std::int64_t(iy0) << 16, std::int64_t(iy1) << 16);
            const int px = int(cx >> 16), py2 = int(cy >> 16);
            const std::uint32_t wx = std::uint32_t((cx >> 8) & 0xff), wy = std::uint32_t((cy >> 8) & 0xff);
            const int qx = std::min(px + 1, ix1), qy = std::min(py2 + 1, iy1);
            const std::uint32_t* r0 = src.row(py2);
            const std::uint32_t* r1 = src.row(qy);
            shade.put(d, mix(r0[px], r0[qx], r1[px], r1[qx], wx, wy));
        }
    }
}

}  // namespace pf
