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
    // All polygons of the shape go out as one batch, less those wholly off the output: a
    // course's ground is one shape many screens long, and a cached tile of it would
    // otherwise rasterise the whole course each time.
    // Cut into triangles when first drawn: a race run without a screen never needs them.
    for (std::size_t i = triangles_.size(); i < polygons_.size(); ++i) triangles_.push_back(triangulate(polygons_[i].points));
    const double outW = ctx.renderer().outputWidth(), outH = ctx.renderer().outputHeight();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t i = 0; i < polygons_.size(); ++i) {
        const Polygon& poly = polygons_[i];
        const int base = static_cast<int>(vertices.size());
        const bool perPoint = poly.colors.size() == poly.points.size();
        double left = outW, right = 0, top = outH, bottom = 0;
        for (std::size_t k = 0; k < poly.points.size(); ++k) {
            const Point p = m.apply(poly.points[k]);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            Color c = perPoint ? poly.colors[k] : poly.colors[0];
            c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
            vertices.push_back({float(p.x), float(p.y), c});
        }
        if (right < 0 || left > outW || bottom < 0 || top > outH) {
            vertices.resize(static_cast<std::size_t>(base));
            continue;
        }
        for (int index : triangles_[i]) indices.push_back(base + index);
    }
    if (!indices.empty()) ctx.renderer().drawGeometry(nullptr, vertices, indices);
}

}  // namespace pf
