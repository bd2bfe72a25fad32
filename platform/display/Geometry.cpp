/*
 * Does the arithmetic on boxes and 2D transforms: joining rectangles, chaining and undoing
 * matrices, and boxing a transformed rectangle. Each method returns a new value and leaves its
 * operands alone.
 */
#include "platform/display/Geometry.h"

#include <algorithm>

namespace pf {

Rect Rect::united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const double left = std::min(x, o.x);
    const double top = std::min(y, o.y);
    const double right = std::max(x + width, o.x + o.width);
    const double bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The other offset goes through this matrix before this offset is added: scale 2 with tx 10,
    // times tx 5, gives 2 * 5 + 10 = 20.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A collapsed transform (a scale of 0) has no inverse; the identity keeps callers finite.
    if (det == 0 || !std::isfinite(det)) return {};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Needs m.a to m.d set first. With a = 2 and tx = 10, m.a is 0.5 and m.tx is -5, so 10 maps
    // back to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rect Matrix::transformRect(const Rect& r) const {
    const Point corners[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}),
                              apply({r.x + r.width, r.y + r.height}), apply({r.x, r.y + r.height})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace pf
