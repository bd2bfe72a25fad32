#include "platform/display/Triangulate.h"

namespace pf {

namespace {

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(Point p, Point a, Point b, Point c) {
    // Inclusive of the edges: a point on the cut would make the ear overlap the rest.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

void fan(const std::vector<int>& ring, std::vector<int>& out) {
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        out.push_back(ring[0]);
        out.push_back(ring[i]);
        out.push_back(ring[i + 1]);
    }
}

}  // namespace

std::vector<int> triangulate(const std::vector<Point>& pts) {
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;

    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    // Work in the winding that makes convex corners turn positively.
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = area2 >= 0 ? i : n - 1 - i;

    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        convex = cross(pts[ring[i]], pts[ring[(i + 1) % n]], pts[ring[(i + 2) % n]]) >= 0;
    if (convex) {
        fan(ring, out);
        return out;
    }

    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Point a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                if (insideTriangle(pts[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A self-crossing or degenerate outline has no ear left: cover the rest as a fan.
        if (!clipped) break;
    }
    fan(ring, out);
    return out;
}

}  // namespace pf
