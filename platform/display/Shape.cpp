#include "platform/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"
#include "platform/display/Triangulate.h"

namespace pf {

void Shape::addPolygon(std::vector<Point> points, Color color) {
    addPolygon(std::move(points), std::vector<Color>{color});
}

void Shape::addPolygon(std::vector<Point> points, std::vector<Color> colors) {
    if (colors.empty()) colors.push_back({255, 255, 255, 255});
    polygons_.push_back({std::move(points), std::move(colors)});
}

void Shape::addRect(double x, double y, double w, double h, Color color) {
    addPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

Rect Shape::contentBounds() const {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& poly : polygons_) {
        for (const Point& p : poly.points) {
            if (!any) {
                left = right = p.x;
                top = bottom = p.y;
                any = true;
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

void Shape::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    // All polygons of the shape go out as one batch, less what lies wholly outside the
    // pixels drawing can reach: a course's ground is one shape many screens long, and a
    // strip of it drawn into a cache would otherwise rasterise the whole course each time.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    addTriangles(ctx.renderer().drawArea(), m, alpha, vertices, indices);
    if (!indices.empty()) ctx.renderer().drawGeometry(nullptr, vertices, indices);
}

void Shape::addTriangles(const PixelRect& area, const Matrix& m, double alpha, std::vector<Vertex>& vertices,
                         std::vector<int>& indices) {
    // Cut into triangles when first drawn: a race run without a screen never needs them.
    for (std::size_t i = triangles_.size(); i < polygons_.size(); ++i) {
        triangles_.push_back(triangulate(polygons_[i].points));
        const auto& pts = polygons_[i].points;
        Rect b;
        if (!pts.empty()) {
            double l = pts[0].x, r = l, t = pts[0].y, bt = t;
            for (const Point& p : pts)
                l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), bt = std::max(bt, p.y);
            b = {l, t, r - l, bt - t};
        }
        polygonBounds_.push_back(b);
    }
    if (area.width <= 0 || area.height <= 0) return;
    // The area in own coordinates, a pixel wider all round; everything when m cannot be undone.
    const double det = m.a * m.d - m.b * m.c;
    const bool cull = std::fabs(det) > 1e-12;
    const Rect reach = cull ? m.inverted().transformRect({double(area.x) - 1, double(area.y) - 1,
                                                          double(area.width) + 2, double(area.height) + 2})
                            : Rect{};
    auto meets = [&](double l, double t, double r, double b) {
        return !cull ||
               (r >= reach.x && l <= reach.x + reach.width && b >= reach.y && t <= reach.y + reach.height);
    };
    const auto a8 = [&](Color c) {
        c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
        return c;
    };
    std::vector<int> vertexOf;
    for (std::size_t i = 0; i < polygons_.size(); ++i) {
        const Polygon& poly = polygons_[i];
        const Rect& b = polygonBounds_[i];
        if (!meets(b.x, b.y, b.x + b.width, b.y + b.height)) continue;
        const bool perPoint = poly.colors.size() == poly.points.size();
        const std::vector<int>& tris = triangles_[i];
        // A polygon of many triangles (a course's ground or hills) sends only those that
        // reach the area, and only their points.
        vertexOf.assign(poly.points.size(), -1);
        const bool each = tris.size() > 48;
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            if (each) {
                const Point &p = poly.points[std::size_t(tris[t])],
                            &q = poly.points[std::size_t(tris[t + 1])],
                            &r = poly.points[std::size_t(tris[t + 2])];
                if (!meets(std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}), std::max({p.x, q.x, r.x}),
                           std::max({p.y, q.y, r.y})))
                    continue;
            }
            for (int k = 0; k < 3; ++k) {
                const auto index = std::size_t(tris[t + std::size_t(k)]);
                if (vertexOf[index] < 0) {
                    vertexOf[index] = static_cast<int>(vertices.size());
                    const Point p = m.apply(poly.points[index]);
                    vertices.push_back(
                        {float(p.x), float(p.y), a8(perPoint ? poly.colors[index] : poly.colors[0])});
                }
                indices.push_back(vertexOf[index]);
            }
        }
    }
}

}  // namespace pf
