#include "code/art/LevelArtGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tractor::levelart {

namespace {

constexpr double sampleStep = 4;
constexpr double hair = 0.01;

struct Box {
    std::array<pf::Point, 4> c;
    double left, right;
};

// Where the vertical line at x first meets the box, from above; false when it misses.
bool topOfBox(const Box& b, double x, double& top) {
    if (x < b.left || x > b.right) return false;
    bool hit = false;
    for (int i = 0; i < 4; ++i) {
        const pf::Point p = b.c[i], q = b.c[(i + 1) % 4];
        const double lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
        if (x < lo || x > hi) continue;
        double y;
        if (hi - lo < 1e-9) {
            y = std::min(p.y, q.y);
        } else {
            y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
        }
        top = hit ? std::min(top, y) : y;
        hit = true;
    }
    return hit;
}

}  // namespace

std::array<pf::Point, 4> recordCorners(const LevelRecord& r) {
    const double a = r.rotation + pf::kPi / 2;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = r.x * pixelsPerMetre, cy = r.y * pixelsPerMetre;
    const double w = r.width * pixelsPerMetre, h = r.height * pixelsPerMetre;
    auto corner = [&](double lx, double ly) { return pf::Point{cx + lx * c - ly * s, cy + lx * s + ly * c}; };
    return {corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)};
}

bool isTrackPlank(const std::vector<LevelRecord>& records, std::size_t index) {
    return index > 0 && index < records.size() && records[index].name == "terrain" &&
           records[index].type == "rectangle";
}

pf::Rect trackSpan(const std::vector<LevelRecord>& records) {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!isTrackPlank(records, i)) continue;
        for (const pf::Point& p : recordCorners(records[i])) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
    }
    if (left > right) return {};
    return {left, top, right - left, bottom - top};
}

GroundLine::GroundLine(const std::vector<LevelRecord>& records) {
    std::vector<Box> boxes;
    std::vector<double> xs;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!isTrackPlank(records, i)) continue;
        Box b{recordCorners(records[i]), 0, 0};
        b.left = std::min({b.c[0].x, b.c[1].x, b.c[2].x, b.c[3].x});
        b.right = std::max({b.c[0].x, b.c[1].x, b.c[2].x, b.c[3].x});
        for (const pf::Point& p : b.c) {
            xs.push_back(p.x - hair);
            xs.push_back(p.x + hair);
        }
        boxes.push_back(b);
    }
    if (boxes.empty()) return;
    const pf::Rect span = trackSpan(records);
    for (double x = span.x; x < span.x + span.width; x += sampleStep) xs.push_back(x);
    xs.push_back(span.x + hair);
    xs.push_back(span.x + span.width - hair);
    std::sort(xs.begin(), xs.end());
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    double widest = 0;
    for (const Box& b : boxes) widest = std::max(widest, b.right - b.left);

    for (double x : xs) {
        if (x < span.x || x > span.x + span.width) continue;
        if (!points_.empty() && x - points_.back().x < hair / 4) continue;
        double best = 0;
        bool any = false;
        // Only boxes starting at most one box width to the left can stand at x.
        auto first = std::lower_bound(boxes.begin(), boxes.end(), x - widest,
                                      [](const Box& b, double v) { return b.left < v; });
        for (auto it = first; it != boxes.end() && it->left <= x; ++it) {
            double top;
            if (topOfBox(*it, x, top)) {
                best = any ? std::min(best, top) : top;
                any = true;
            }
        }
        if (any) points_.push_back({x, best});
    }
}

double GroundLine::topAt(double x) const {
    if (points_.empty()) return 0;
    if (x <= points_.front().x) return points_.front().y;
    if (x >= points_.back().x) return points_.back().y;
    auto it = std::lower_bound(points_.begin(), points_.end(), x,
                               [](const pf::Point& p, double v) { return p.x < v; });
    const pf::Point q = *it, p = *(it - 1);
    if (q.x - p.x < 1e-12) return std::min(p.y, q.y);
    return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
}

double GroundLine::highestIn(double x0, double x1) const {
    double best = std::min(topAt(x0), topAt(x1));
    auto it = std::lower_bound(points_.begin(), points_.end(), x0,
                               [](const pf::Point& p, double v) { return p.x < v; });
    for (; it != points_.end() && it->x <= x1; ++it) best = std::min(best, it->y);
    return best;
}

double cameraRightReach(const pf::Rect& bg) { return bg.x + (std::floor(2 * bg.width) + 350) / 1.2; }

double cameraBottomReach(const pf::Rect& bg) { return bg.y + (std::floor(2 * bg.height) - 20) / 1.2; }

pf::Rect backgroundRect(const pf::Rect& track) {
    // Left at the symbol's origin: the race starts with the level's x = 0 at the screen's
    // left edge, where the left wall stands. The view never climbs above bg's top, and wide
    // screens stop lower still (by the stage's left offset), so the top is at y = 0 for
    // courses that keep low (all of the first season: their highest plank tops lie at
    // 339 px or lower down) and rises with a course that climbs higher, keeping the same
    // room over its highest plank; otherwise a tractor on a high crest would go up under
    // the race display, or off a wide screen altogether.
    constexpr double left = 0, roomAboveHighest = 330;
    const double top = std::min(0.0, std::floor(track.y - roomAboveHighest));
    // The view's right edge stops 2 m past the run-out's last plank; with the tractor
    // held at 2/5 of the screen, that is well after the finish gate has been passed.
    const double rightStop = track.x + track.width + 2 * pixelsPerMetre;
    // Over the lowest plank the tractor rides about a metre above it; holding it at
    // mid-screen (262.5 stage px = 219 level px above the screen's bottom) needs this.
    const double bottomStop = track.y + track.height - pixelsPerMetre + 262.5 / 1.2;
    // The two reaches above solved for the size, rounded up to halves so that the
    // camera's 2 w and 2 h are whole and lose nothing to its floor().
    const double w = std::ceil((rightStop - left) * 1.2 - 350) / 2;
    const double h = std::ceil((bottomStop - top) * 1.2 + 20) / 2;
    return {left, top, w, h};
}

}  // namespace tractor::levelart
