#pragma once

#include <cmath>

namespace pf {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    bool intersects(const Rect& o) const {
        return !(o.x > x + width || o.x + o.width < x || o.y > y + height || o.y + o.height < y);
    }
    /// Smallest rectangle holding both; an empty rectangle counts as nothing.
    Rect united(const Rect& o) const;
};

/// 2D affine transform, mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this * other: apply other first, then this.
    Matrix operator*(const Matrix& o) const;
    Matrix inverted() const;
    /// Axis-aligned bounds of a rectangle after this transform.
    Rect transformRect(const Rect& r) const;
};

constexpr double kPi = 3.14159265358979323846;
inline double degToRad(double deg) { return deg * kPi / 180.0; }
inline double radToDeg(double rad) { return rad * 180.0 / kPi; }

}  // namespace pf
