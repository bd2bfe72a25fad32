#pragma once

#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/DisplayObject.h"

namespace pf {

/// Filled polygons (convex or simple, given by their outline) in local coordinates, each
/// with one colour or a colour per point (gradients).
class Shape : public DisplayObject {
public:
    Shape() { mouseEnabled = false; }

    struct Polygon {
        std::vector<Point> points;
        std::vector<Color> colors;  ///< one, or one per point
    };
    void addPolygon(std::vector<Point> points, Color color);
    void addPolygon(std::vector<Point> points, std::vector<Color> colors);
    void addRect(double x, double y, double w, double h, Color color);
    void clear() {
        polygons_.clear();
        triangles_.clear();
        polygonBounds_.clear();
    }
    const std::vector<Polygon>& polygons() const { return polygons_; }

    Rect contentBounds() const override;

    /// Adds the triangles renderSelf would draw after m, faded by alpha, to a batch: less
    /// what lies wholly outside area (pixels of the picture drawn on). Many small shapes
    /// (rain drops) go out in one draw instead of one each.
    void addTriangles(const PixelRect& area, const Matrix& m, double alpha, std::vector<Vertex>& vertices,
                      std::vector<int>& indices);

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;

private:
    std::vector<Polygon> polygons_;
    /// Per polygon, the triangle indexes into its points (computed once, when first drawn).
    std::vector<std::vector<int>> triangles_;
    /// Per polygon, its bounds in local coordinates (with its triangles).
    std::vector<Rect> polygonBounds_;
};

}  // namespace pf
