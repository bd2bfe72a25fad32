#include "platform/backend/sdl/SoftwareBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareRuns.h"
#include "platform/backend/sdl/SoftwareSampling.h"
#include "platform/backend/sdl/SoftwareTexelCopy.h"

namespace pf {

namespace {

using namespace pixels;

/// std::llround without the library call: the nearest whole number, halves away from zero.
inline std::int64_t roundedHalfAway(double v) {
    const auto whole = std::int64_t(v);
    // Exact: v and its whole part share their leading bits.
    const double part = v - double(whole);
    return whole + (part >= 0.5 ? 1 : 0) - (part <= -0.5 ? 1 : 0);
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
    const auto index = [&](int bottom, int right) {
        return static_cast<int>(corner[bottom][right] - vs.data());
    };
    if (shared != ((1 << index(0, 0)) | (1 << index(1, 1))) &&
        shared != ((1 << index(0, 1)) | (1 << index(1, 0))))
        return std::nullopt;

    const Vertex &a = *corner[0][0], &b = *corner[0][1], &d = *corner[1][0], &cc = *corner[1][1];
    TexturedRect r{
        a.x, a.y, double(b.x) - a.x, double(b.y) - a.y, double(d.x) - a.x, double(d.y) - a.y, u0, v0, u1,
        v1,  c};
    const double w = std::hypot(r.ex, r.ey), h = std::hypot(r.fx, r.fy);
    if (w < 1e-3 || h < 1e-3) return std::nullopt;
    const double tolerance = 0.01 * std::max(w, h) + 0.01;
    if (std::abs(r.ax + r.ex + r.fx - cc.x) > tolerance || std::abs(r.ay + r.ey + r.fy - cc.y) > tolerance)
        return std::nullopt;
    if (std::abs(r.ex * r.fx + r.ey * r.fy) > 0.01 * w * h) return std::nullopt;
    return r;
}

FramedPicture framedCopyOf(const PixelRows& picture) {
    FramedPicture framed;
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return framed;
    const int w = picture.width + 2, h = picture.height + 2;
    framed.texels.resize(std::size_t(w) * std::size_t(h));
    framed.rows = {framed.texels.data(), w, h, w * 4};
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = picture.row(std::clamp(y - 1, 0, picture.height - 1));
        std::uint32_t* to = framed.rows.row(y);
        to[0] = from[0];
        std::memcpy(to + 1, from, std::size_t(picture.width) * 4);
        to[w - 1] = from[picture.width - 1];
    }
    return framed;
}

void blitRect(const PixelRows& src, const TexturedRect& r, const PixelRows& dst, bool opaque,
              const TexelRuns* runs, bool scalarOnly, const PixelRows* framed) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    if (runs && !opaque && runs->empty()) return;
    const Shade shade(r.color, opaque);
    // The part of the picture drawn, in texels.
    const double sx = double(r.u0) * src.width, sy = double(r.v0) * src.height;
    const double sw = double(r.u1 - r.u0) * src.width, sh = double(r.v1 - r.v0) * src.height;
    const int ix0 = std::clamp(int(std::floor(sx)), 0, src.width - 1),
              iy0 = std::clamp(int(std::floor(sy)), 0, src.height - 1);
    const int ix1 = std::clamp(int(std::ceil(sx + sw)) - 1, ix0, src.width - 1);
    const int iy1 = std::clamp(int(std::ceil(sy + sh)) - 1, iy0, src.height - 1);

    // Upright, unmirrored and within a pixel of its own size: copied texel for texel at
    // the nearest whole pixel, as sharp as the picture itself.
    const bool upright = std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0;
    const int cw = int(std::lround(sw)), ch = int(std::lround(sh));
    if (upright && std::abs(r.ex - sw) < 1 && std::abs(r.fy - sh) < 1 &&
        std::abs(sx - std::round(sx)) < 1e-3 && std::abs(sy - std::round(sy)) < 1e-3 && cw > 0 && ch > 0) {
        const int csx = int(std::lround(sx)), csy = int(std::lround(sy));
        if (csx < 0 || csy < 0 || csx + cw > src.width || csy + ch > src.height) return;
        const double cx = r.ax + r.ex / 2, cy = r.ay + r.fy / 2;
        copyTexels(src, csx, csy, cw, ch, dst, int(std::lround(cx - cw / 2.0)),
                   int(std::lround(cy - ch / 2.0)), shade, runs);
        return;
    }

    const double det = r.ex * r.fy - r.ey * r.fx;
    if (std::abs(det) < 1e-9) return;
    // Screen point p = a + s e + t f; s and t in [0, 1) inside. Both are linear in x and y.
    const double sdx = r.fy / det, sdy = -r.fx / det, tdx = -r.ey / det, tdy = r.ex / det;
    // Narrowed to where a sample can reach a texel that is not clear: a sample at texel
    // coordinate u (texel centres whole) takes the texels floor(u) and floor(u) + 1, so
    // only u within two texels of the clear margin's inner edge can (one texel to spare).
    double sLo = 0, sHi = 1, tLo = 0, tHi = 1;
    if (runs && !opaque) {
        sLo = std::max(0.0, (runs->left - 1.5 - sx) / sw), sHi = std::min(1.0, (runs->right + 1.5 - sx) / sw);
        tLo = std::max(0.0, (runs->top - 1.5 - sy) / sh), tHi = std::min(1.0, (runs->bottom + 1.5 - sy) / sh);
        if (sHi <= sLo || tHi <= tLo) return;
    }
    // Bounds on screen of the part (s0..s1, t0..t1) of the rectangle.
    struct Box {
        double minX, maxX, minY, maxY;
    };
    auto boxOf = [&](double s0, double s1, double t0, double t1) {
        Box b{r.ax + s0 * r.ex + t0 * r.fx, 0, r.ay + s0 * r.ey + t0 * r.fy, 0};
        b.maxX = b.minX, b.maxY = b.minY;
        for (const auto& [s, t] : {std::pair{s1, t0}, std::pair{s0, t1}, std::pair{s1, t1}}) {
            const double x = r.ax + s * r.ex + t * r.fx, y = r.ay + s * r.ey + t * r.fy;
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x), b.minY = std::min(b.minY, y),
            b.maxY = std::max(b.maxY, y);
        }
        return b;
    };
    const Box whole = boxOf(0, 1, 0, 1), narrowed = boxOf(sLo, sHi, tLo, tHi);
    const int y0 = std::max(0, int(std::floor(narrowed.minY))),
              y1 = std::min(dst.height, int(std::ceil(narrowed.maxY)));
    const int xLo = std::max(0, int(std::floor(whole.minX))),
              xHi = std::min(dst.width, int(std::ceil(whole.maxX)));
    const SampleArea area{ix0, iy0, ix1, iy1};
    // The whole picture, from its framed copy: a sample's texels, one texel further in
    // across and down, are all there.
    const bool fromFrame = framed && !scalarOnly && ix0 == 0 && iy0 == 0 && ix1 == src.width - 1 &&
                           iy1 == src.height - 1 && framed->width == src.width + 2 &&
                           framed->height == src.height + 2;
    const SampleArea framedArea{0, 0, src.width + 1, src.height + 1};
    const RowSampler sampleRow =
        fromFrame ? RowSampler(*framed, framedArea, shade) : RowSampler(src, area, shade, scalarOnly);
    const std::int64_t frameShift = fromFrame ? std::int64_t(1) << 16 : 0;
    constexpr double kOne = 65536.0;
    const std::int64_t stepX = std::llround(sdx * sw * kOne), stepY = std::llround(tdx * sh * kOne);
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - r.ay;
        // s, t at the centre of pixel x: base + x * step.
        const double sBase = (0.5 - r.ax) * sdx + py * sdy, tBase = (0.5 - r.ax) * tdx + py * tdy;
        auto within = [](double base, double step, double from, double to, double& lo, double& hi) {
            // base + x * step in [from, to).
            if (std::abs(step) < 1e-12) {
                if (base < from || base >= to) hi = lo;
                return;
            }
            double a = (from - base) / step, b = (to - base) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::ceil(a - 1e-9)), hi = std::min(hi, std::ceil(b - 1e-9));
        };
        // The row as the whole rectangle crosses it, and the part of it narrowed to.
        double wholeLo = xLo, wholeHi = xHi, lo = xLo, hi = xHi;
        within(sBase, sdx, 0, 1, wholeLo, wholeHi);
        within(tBase, tdx, 0, 1, wholeLo, wholeHi);
        within(sBase, sdx, sLo, sHi, lo, hi);
        within(tBase, tdx, tLo, tHi, lo, hi);
        lo = std::max(lo, wholeLo), hi = std::min(hi, wholeHi);
        if (hi <= lo) continue;
        // Walked from where the whole rectangle's row starts, so that the samples are
        // rounded the same wherever the row is narrowed to.
        const int xw = int(wholeLo), xa = int(lo), xb = int(hi);
        // Texel coordinates of the pixel centre, texel centres at whole numbers, in 16.16.
        const double s0 = sBase + xw * sdx, t0 = tBase + xw * tdx;
        SampleWalk walk{roundedHalfAway((sx + s0 * sw - 0.5) * kOne),
                        roundedHalfAway((sy + t0 * sh - 0.5) * kOne), stepX, stepY};
        walk.x += (xa - xw) * walk.stepX + frameShift, walk.y += (xa - xw) * walk.stepY + frameShift;
        sampleRow(walk, dst.row(y) + xa, xb - xa);
    }
}

}  // namespace pf
