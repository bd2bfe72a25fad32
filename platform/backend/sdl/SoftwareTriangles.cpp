#include "platform/backend/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareSizedCopies.h"
#include "platform/backend/sdl/SoftwareSpans.h"

namespace pf {

namespace {

using namespace pixels;

/// A quantity varying linearly over a triangle: base + x * dx + y * dy.
struct Plane {
    double base = 0, dx = 0, dy = 0;
    double at(double x, double y) const { return base + x * dx + y * dy; }
};

Plane planeOf(const Vertex& a, const Vertex& b, const Vertex& c, double ka, double kb, double kc,
              double det) {
    const double e1x = double(b.x) - a.x, e1y = double(b.y) - a.y, e2x = double(c.x) - a.x,
                 e2y = double(c.y) - a.y;
    const double dx = ((kb - ka) * e2y - (kc - ka) * e1y) / det;
    const double dy = ((kc - ka) * e1x - (kb - ka) * e2x) / det;
    return {ka - dx * a.x - dy * a.y, dx, dy};
}

/// An edge as both triangles sharing it see it: from its upper end (the left one when it
/// lies flat), so that where it crosses a row's centre line is worked out the same way
/// from both and they meet without a gap or a pixel drawn twice.
struct Edge {
    double ax = 0, ay = 0, dx = 0, dy = 0;

    Edge(const Vertex& p, const Vertex& q) {
        const bool ordered = p.y < q.y || (p.y == q.y && p.x < q.x);
        const Vertex& a = ordered ? p : q;
        const Vertex& b = ordered ? q : p;
        ax = a.x, ay = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        slope = dx / dy;
        leastTolerance = 1e-13 * (1 + std::fabs(ax));
    }
    double crossing(double y) const { return ax + (y - ay) * dx / dy; }
    /// The first pixel whose centre lies at or right of the crossing: ceil(crossing - 0.5).
    /// Found from the slope, without a division: that crossing differs from the divided one
    /// by a few units of the last place, which can only matter where it lies next to a whole
    /// number; there the divided one decides, so the pixels are the same.
    int firstPixelRightOf(double y) const {
        const double along = (y - ay) * slope, v = ax + along - 0.5;
        if (v > -1e9 && v < 1e9) {
            const int t = int(v);
            const double rest = v - double(t), distance = std::fabs(rest);
            const double tolerance = leastTolerance + 1e-13 * std::fabs(along);
            if (distance > tolerance && distance < 1 - tolerance) return t + int(rest > 0);
        }
        return exactFirstPixel(y);
    }

private:
    int exactFirstPixel(double y) const;

    double slope = 0, leastTolerance = 0;
};

/// int(std::ceil(v)), without the library call, for v within what an int holds.
int ceilToInt(double v) {
    v = std::clamp(v, -1e9, 1e9);
    const int t = int(v);
    return t + int(double(t) < v);
}

int Edge::exactFirstPixel(double y) const { return ceilToInt(crossing(y) - 0.5); }

/// std::llround, without the library call where v is a whole number of 53 bits or less.
std::int64_t roundToInt(double v) {
    if (!(std::fabs(v) < 4.0e15)) return std::llround(v);
    const auto t = std::int64_t(v);
    const double rest = v - double(t);
    return t + std::int64_t(rest >= 0.5) - std::int64_t(rest <= -0.5);
}

std::uint32_t channel(double v) { return std::uint32_t(std::clamp(v, 0.0, 255.0) + 0.5); }

struct TrianglePlanes {
    Plane r, g, b, a, u, v;
    std::uint32_t colourAt(double x, double y) const {
        return (channel(a.at(x, y)) << 24) | (channel(r.at(x, y)) << 16) | (channel(g.at(x, y)) << 8) |
               channel(b.at(x, y));
    }
};

void putBlended(std::uint32_t* d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) {
        *d = s;
    } else if (sa != 0) {
        *d = blendOver(s, *d, sa);
    }
}

std::uint32_t sampleBilinear(const PixelRows& t, double tx, double ty) {
    tx = std::clamp(tx, 0.0, double(t.width - 1)), ty = std::clamp(ty, 0.0, double(t.height - 1));
    const int px = int(tx), py = int(ty);
    const int qx = std::min(px + 1, t.width - 1), qy = std::min(py + 1, t.height - 1);
    const auto wx = std::uint32_t((tx - px) * 256), wy = std::uint32_t((ty - py) * 256);
    return mix(t.row(py)[px], t.row(py)[qx], t.row(qy)[px], t.row(qy)[qx], std::min(wx, 255u),
               std::min(wy, 255u));
}

void fillTriangle(const PixelRows& dst, const PixelRect& within, const Vertex& a, const Vertex& b,
                  const Vertex& c, const PixelRows* texture) {
    const double det = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    if (std::abs(det) < 1e-9) return;
    const int left = within.x, right = within.x + within.width;
    // Most triangles of a course's ground lie beside the area being drawn.
    if (std::max({a.x, b.x, c.x}) <= float(left) || std::min({a.x, b.x, c.x}) >= float(right)) return;
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Rows whose centres lie within the triangle's height.
    const int y0 = std::max(within.y, ceilToInt(minY - 0.5));
    const int y1 = std::min(within.y + within.height, ceilToInt(maxY - 0.5));
    if (y1 <= y0) return;
    // One colour needs no shading: its planes would be flat at that colour.
    const bool uniform = !texture && a.color == b.color && b.color == c.color;
    TrianglePlanes pl;
    if (!uniform) {
        pl.r = planeOf(a, b, c, a.color.r, b.color.r, c.color.r, det);
        pl.g = planeOf(a, b, c, a.color.g, b.color.g, c.color.g, det);
        pl.b = planeOf(a, b, c, a.color.b, b.color.b, c.color.b, det);
        pl.a = planeOf(a, b, c, a.color.a, b.color.a, c.color.a, det);
    }
    if (texture) {
        pl.u = planeOf(a, b, c, double(a.u) * texture->width - 0.5, double(b.u) * texture->width - 0.5,
                       double(c.u) * texture->width - 0.5, det);
        pl.v = planeOf(a, b, c, double(a.v) * texture->height - 0.5, double(b.v) * texture->height - 0.5,
                       double(c.v) * texture->height - 0.5, det);
    }
    const std::uint32_t uniformColour = (std::uint32_t(a.color.a) << 24) | (std::uint32_t(a.color.r) << 16) |
                                        (std::uint32_t(a.color.g) << 8) | a.color.b;
    const bool opaque = !texture && a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
    // Shading that changes only from row to row (a sky's or the ground's gradient) fills
    // each row with one colour.
    constexpr double kFlat = 1e-7;
    const bool rowFlat = uniform || (std::abs(pl.r.dx) < kFlat && std::abs(pl.g.dx) < kFlat &&
                                     std::abs(pl.b.dx) < kFlat && std::abs(pl.a.dx) < kFlat);
    // Corners top to bottom: every row crosses the long edge and the short one beside it,
    // the upper one above the middle corner's centre line and the lower one from there on.
    const Vertex* s[3] = {&a, &b, &c};
    if (s[1]->y < s[0]->y) std::swap(s[0], s[1]);
    if (s[2]->y < s[1]->y) std::swap(s[1], s[2]);
    if (s[1]->y < s[0]->y) std::swap(s[0], s[1]);
    const Edge along(*s[0], *s[2]), upper(*s[0], *s[1]), lower(*s[1], *s[2]);
    // A shaded row's steps are the triangle's.
    constexpr double kOne = 65536.0;
    const Plane* planes[4] = {&pl.a, &pl.r, &pl.g, &pl.b};
    spans::Shading shading{};
    if (!rowFlat && !texture)
        for (int k = 0; k < 4; ++k) shading.step[k] = roundToInt(planes[k]->dx * kOne);
    const int yMiddle = std::clamp(ceilToInt(double(s[1]->y) - 0.5), y0, y1);
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5;
        const int ends[2] = {along.firstPixelRightOf(py),
                             (y < yMiddle ? upper : lower).firstPixelRightOf(py)};
        // The row's first pixel as if nothing cut it: stepped values start there.
        const int rowStart = std::min(ends[0], ends[1]);
        const int xa = std::max(left, rowStart), xb = std::min(right, std::max(ends[0], ends[1]));
        if (xb <= xa) continue;
        std::uint32_t* d = dst.row(y) + xa;
        if (!texture && rowFlat) {
            const std::uint32_t colour = uniform ? uniformColour : pl.colourAt(rowStart + 0.5, py);
            if (opaque) {
                std::fill_n(d, xb - xa, colour);
            } else {
                spans::blendColour(d, xb - xa, colour);
            }
            continue;
        }
        if (!texture) {
            // Shaded across the row: each channel stepped in 16.16 fixed point from the row's
            // own start, so that a pixel comes out the same wherever a clip cuts the row.
            const double px = rowStart + 0.5;
            const std::int64_t skipped = xa - rowStart;
            for (int k = 0; k < 4; ++k)
                shading.channel[k] = roundToInt(planes[k]->at(px, py) * kOne) + skipped * shading.step[k];
            spans::shadeRow(d, xb - xa, shading, opaque);
            continue;
        }
        for (int x = xa; x < xb; ++x, ++d) {
            const double px = x + 0.5;
            std::uint32_t colour = pl.colourAt(px, py);
            if (texture)
                colour = tinted(sampleBilinear(*texture, pl.u.at(px, py), pl.v.at(px, py)),
                                Color{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                      std::uint8_t(colour), std::uint8_t(colour >> 24)});
            if (opaque) {
                *d = colour;
            } else {
                putBlended(d, colour);
            }
        }
    }
}

}  // namespace

void fillTriangles(const PixelRows& dst, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                   const PixelRows* texture, const PixelRect* within) {
    PixelRect area{0, 0, dst.width, dst.height};
    if (within) {
        const int x0 = std::clamp(within->x, 0, dst.width), y0 = std::clamp(within->y, 0, dst.height);
        area = {x0, y0, std::clamp(within->x + within->width, x0, dst.width) - x0,
                std::clamp(within->y + within->height, y0, dst.height) - y0};
    }
    if (area.width <= 0 || area.height <= 0) return;
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        auto at = [&](std::size_t k) -> const Vertex* {
            const std::size_t index = indices.empty() ? k : std::size_t(indices[k]);
            return index < vertices.size() ? &vertices[index] : nullptr;
        };
        const Vertex *a = at(i), *b = at(i + 1), *c = at(i + 2);
        if (a && b && c) fillTriangle(dst, area, *a, *b, *c, texture);
    }
}

bool drawQuads(const PixelRows& src, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
               const PixelRows& dst, bool opaque, int dx, int dy, const TexelRuns* runs,
               SizedCopies* copies) {
    if (vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int first = int(4 * (i / 6));
        if (indices[i] < first || indices[i] >= first + 4) return false;
    }
    std::vector<Vertex> quad(4);
    std::vector<int> quadIndices(6);
    for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
        std::copy_n(vertices.begin() + std::ptrdiff_t(4 * q), 4, quad.begin());
        for (Vertex& v : quad) v.x -= float(dx), v.y -= float(dy);
        for (std::size_t k = 0; k < 6; ++k) quadIndices[k] = indices[6 * q + k] - int(4 * q);
        if (const auto rect = texturedRectOf(quad, quadIndices)) {
            if (copies && !opaque && blitSizedCopy(*copies, src, *rect, dst)) continue;
            blitRect(src, *rect, dst, opaque, runs);
        } else {
            fillTriangles(dst, quad, quadIndices, &src);
        }
    }
    return true;
}

}  // namespace pf
